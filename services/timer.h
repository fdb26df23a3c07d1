// BIOS-tick timeouts, and the hook by which timed waits run the clock.
#pragma once

#include <cstdint>

#include "machine/machine.h"

namespace services {

// The countdown clock of play; timed waits during play call it on every turn.
class ClockTicker {
 public:
  virtual void clock_tick() = 0;
  // The tick at which clock_tick next has work, or input only while it has none.
  virtual machine::Until next_change() = 0;

 protected:
  ~ClockTicker() = default;
};

// The one timeout of the game. Only the low word of the tick count is used.
class Timer {
 public:
  explicit Timer(machine::Machine& machine) : machine_(machine) {}

  void start_timeout(std::uint16_t ticks);
  bool timeout_running();
  // The tick at which the running timeout ends; input only when none runs.
  machine::Until timeout_end();
  // Idles through the machine until the timeout's end.
  void wait_timeout();
  // Runs the clock, then tests the timeout, until it has run out; the clock runs at least once.
  // Between turns it idles until the sooner of the timeout's end and the clock's next change.
  void wait_timeout_ticking(ClockTicker& clock);

 private:
  // Ticks until the timeout runs out, seen at the tick count `now`; 0 once it has.
  std::uint32_t ticks_left(std::uint32_t now) const;

  machine::Machine& machine_;
  std::uint16_t timeout_start_ = 0;
  std::uint16_t timeout_length_ = 0;
};

}  // namespace services
