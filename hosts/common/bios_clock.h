// The hosts' side of the BIOS clock (machine/bios_clock.h): the tick count of a timer clock that
// runs on past midnight.
#pragma once

#include <cstdint>

#include "machine/bios_clock.h"
#include "machine/machine.h"

namespace hosts {

// Timer input clocks in one BIOS day (about 0.15 s short of 24 hours).
inline constexpr std::uint64_t kPitClocksPerDay =
    std::uint64_t{machine::kTicksPerDay} * machine::kPitClocksPerTick;

// The tick count `clocks` timer input clocks after a midnight: whole ticks, back to 0 at each
// day's end.
std::uint32_t tick_count_at(std::uint64_t clocks);

// The rule itself lives with the machine interface, where the game reads it too.
using machine::first_tick_at_or_after;
using machine::kHundredthsPerDay;
using machine::time_of_day_at_tick;

}  // namespace hosts
