// BIOS-tick timeouts, and the hook by which timed waits run the clock.
#pragma once

#include <cstdint>

#include "machine/machine.h"

namespace services {

// The countdown clock of play; timed waits during play call it on every turn.
class ClockTicker {
 public:
  virtual void clock_tick() = 0;

 protected:
  ~ClockTicker() = default;
};

// The one timeout of the game. Only the low word of the tick count is used.
class Timer {
 public:
  explicit Timer(machine::Machine& machine) : machine_(machine) {}

  void start_timeout(std::uint16_t ticks);
  bool timeout_running();
  // Both idle through the machine between tests of the tick count.
  void wait_timeout();
  // Runs the clock, then tests the timeout, until it has run out; the clock runs at least once.
  void wait_timeout_ticking(ClockTicker& clock);

 private:
  machine::Machine& machine_;
  std::uint16_t timeout_start_ = 0;
  std::uint16_t timeout_length_ = 0;
};

}  // namespace services
