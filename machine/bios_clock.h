// The BIOS clock as DOS read it: the tick count since midnight, and the time of day derived from
// that whole tick count, the BIOS day of 1800B0h ticks being read as 24 hours. So the time of
// day moves only at tick boundaries, in steps of 5 or 6 hundredths, and never reaches 24:00.
// Every host and the tests' machine keep to this one rule, so that a run replays alike on all;
// the game uses it to know at which tick the time of day's seconds next change.
#pragma once

#include <cstdint>

#include "machine/machine.h"

namespace machine {

// The span the BIOS day is read as: 24 hours of hundredths.
inline constexpr std::uint64_t kHundredthsPerDay = 24 * 60 * 60 * 100;

// The time of day at a tick count below kTicksPerDay: hundredths since midnight are
// tick_count x 8640000 / 1573040, rounded down.
constexpr TimeOfDay time_of_day_at_tick(std::uint32_t tick_count) {
  std::uint64_t hundredths = std::uint64_t{tick_count} * kHundredthsPerDay / kTicksPerDay;
  TimeOfDay time;
  time.hundredths = static_cast<std::uint8_t>(hundredths % 100);
  time.seconds = static_cast<std::uint8_t>(hundredths / 100 % 60);
  time.minutes = static_cast<std::uint8_t>(hundredths / 6000 % 60);
  time.hours = static_cast<std::uint8_t>(hundredths / 360000);
  return time;
}

// The first tick since midnight whose time of day is `hundredths` since midnight or later; for
// 24:00 and the last hundredths of the day, which no tick reads, kTicksPerDay.
constexpr std::uint64_t first_tick_at_or_after_hundredths(std::uint64_t hundredths) {
  // The time of day at a tick reaches `hundredths` once tick x kHundredthsPerDay does
  // hundredths x kTicksPerDay: round that tick up.
  return (hundredths * kTicksPerDay + kHundredthsPerDay - 1) / kHundredthsPerDay;
}

// The first tick since midnight whose time of day is `time` or later. No tick of the day reads
// 23:59:59.95 or later; for those times it is kTicksPerDay, the next midnight.
constexpr std::uint64_t first_tick_at_or_after(const TimeOfDay& time) {
  return first_tick_at_or_after_hundredths(
      ((time.hours * 60ull + time.minutes) * 60 + time.seconds) * 100 + time.hundredths);
}

// The tick count at which the time of day's seconds next change after `tick_count`: every 18 or
// 19 ticks, and at midnight, where 23:59:59 turns into 00:00:00.
constexpr std::uint32_t tick_of_next_second(std::uint32_t tick_count) {
  std::uint64_t whole_seconds = std::uint64_t{tick_count} * kHundredthsPerDay / kTicksPerDay / 100;
  return static_cast<std::uint32_t>(first_tick_at_or_after_hundredths((whole_seconds + 1) * 100) %
                                    kTicksPerDay);
}

}  // namespace machine
