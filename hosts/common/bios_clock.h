// The hosts' side of the BIOS clock (machine/bios_clock.h): the tick count of a timer clock that
// runs on past midnight, and the moves of that clock in the program's waits.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "machine/bios_clock.h"
#include "machine/machine.h"

namespace hosts {

// Timer input clocks in one BIOS day (about 0.15 s short of 24 hours).
inline constexpr std::uint64_t kPitClocksPerDay =
    std::uint64_t{machine::kTicksPerDay} * machine::kPitClocksPerTick;

// The tick count `clocks` timer input clocks after a midnight: whole ticks, back to 0 at each
// day's end.
std::uint32_t tick_count_at(std::uint64_t clocks);

// Timer input clocks in a pause of `length` (none in a negative one), to the nearest: the window
// and script hosts move the program's clock by exactly this, so that a replay keeps in step.
std::uint64_t pit_clocks_of(std::chrono::microseconds length);

// The tick (counted on past midnight, as `now_tick`) at which an idle called on `now_tick`
// returns by its deadline: the one `until` names, and at least the next, as the window and
// script hosts move the program's clock only in its waits and each idle must let time pass.
// None when the idle waits for input only.
std::optional<std::uint64_t> deadline_tick(std::uint64_t now_tick, const machine::Until& until);

// Timer input clocks until the next tick boundary (at least 1), where the tick count and with it
// the time of day next change.
std::uint64_t clocks_until_next_tick(std::uint64_t clocks);
// Timer input clocks until the tick count reaches `until`'s deadline, and 0 once it has, unlike
// deadline_tick: the browser's host reads the real clock, which moves by itself and is not
// replayed, so an idle whose deadline has passed returns at once. None when it waits for input
// only.
std::optional<std::uint64_t> clocks_until(std::uint64_t clocks, const machine::Until& until);

// The rule itself lives with the machine interface, where the game reads it too.
using machine::first_tick_at_or_after;
using machine::time_of_day_at_tick;

}  // namespace hosts
