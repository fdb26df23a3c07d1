// BIOS-tick timeouts and the game's random numbers.
#pragma once

#include <cstdint>

#include "machine/machine.h"
#include "services/options.h"

namespace services {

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

class Random {
 public:
  // seconds x 256 + hundredths of the DOS time of day.
  void seed_from(const machine::TimeOfDay& time);
  void set_seed(std::uint16_t seed) { seed_ = seed; }
  std::uint16_t seed() const { return seed_; }
  // 0..5; 0 comes with weight 7/37, the others 6/37 each.
  int next();

 private:
  std::uint16_t seed_ = 0;
};

}  // namespace services
