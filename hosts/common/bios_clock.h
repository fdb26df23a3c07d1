// The BIOS clock as DOS read it: the tick count since midnight, and the time of day derived from
// that whole tick count, the BIOS day of 1800B0h ticks being read as 24 hours. So the time of
// day moves only at tick boundaries, in steps of 5 or 6 hundredths, and never reaches 24:00.
// Every host and the tests' machine keep to this one rule, so that a run replays alike on all.
#pragma once

#include <cstdint>

#include "machine/machine.h"

namespace hosts {

// Timer input clocks in one BIOS day (about 0.15 s short of 24 hours).
inline constexpr std::uint64_t kPitClocksPerDay =
    std::uint64_t{machine::kTicksPerDay} * machine::kPitClocksPerTick;
// The span the BIOS day is read as: 24 hours of hundredths.
inline constexpr std::uint64_t kHundredthsPerDay = 24 * 60 * 60 * 100;

// The tick count `clocks` timer input clocks after a midnight: whole ticks, back to 0 at each
// day's end.
std::uint32_t tick_count_at(std::uint64_t clocks);

// The time of day at a tick count below kTicksPerDay: hundredths since midnight are
// tick_count x 8640000 / 1573040, rounded down.
machine::TimeOfDay time_of_day_at_tick(std::uint32_t tick_count);

// The first tick since midnight whose time of day is `time` or later. No tick of the day reads
// 23:59:59.95 or later; for those times it is kTicksPerDay, the next midnight.
std::uint64_t first_tick_at_or_after(const machine::TimeOfDay& time);

}  // namespace hosts
