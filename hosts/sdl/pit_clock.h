// One clock for the BIOS tick count and the DOS time of day, counted in timer input clocks
// (1193182 Hz) since midnight: it starts at the local wall time and then runs on the
// system's steady high-resolution counter, so ticks and seconds always agree.
#pragma once

#include <chrono>
#include <cstdint>

#include "machine/machine.h"

namespace hosts::sdl {

// The BIOS day: the tick count wraps to 0 after kTicksPerDay ticks.
inline constexpr std::uint64_t kPitClocksPerDay =
    std::uint64_t{machine::kTicksPerDay} * machine::kPitClocksPerTick;

std::uint64_t pit_clocks_of_wall_time(int hours, int minutes, int seconds,
                                      std::uint32_t nanoseconds);
std::uint64_t local_wall_time_pit_clocks();

class PitClock {
 public:
  PitClock(std::uint64_t start_clocks, std::uint64_t counter_start,
           std::uint64_t counter_frequency);

  // Timer input clocks since the midnight before the start; passes kPitClocksPerDay after
  // midnight.
  std::uint64_t clocks_at(std::uint64_t counter) const;

 private:
  std::uint64_t start_clocks_;
  std::uint64_t counter_start_;
  std::uint64_t counter_frequency_;
};

std::uint32_t tick_count_at(std::uint64_t clocks);
machine::TimeOfDay time_of_day_at(std::uint64_t clocks);
// Timer input clocks until the tick count or the time-of-day second next changes (at least 1).
std::uint64_t clocks_until_next_change(std::uint64_t clocks);
// Rounded up, so that a wait of this length has passed the change.
std::chrono::microseconds duration_of_clocks(std::uint64_t clocks);

}  // namespace hosts::sdl
