#include "hosts/sdl/pit_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace hosts::sdl {
namespace {

constexpr std::uint64_t kHz = machine::kPitHz;

std::uint32_t seconds_of_day(const machine::TimeOfDay& time) {
  return time.hours * 3600u + time.minutes * 60u + time.seconds;
}

TEST(PitClock, WallTimeBecomesTicksAndTimeOfDay) {
  struct Case {
    int hours, minutes, seconds;
    std::uint32_t nanoseconds;
    std::uint32_t ticks;
    std::uint8_t hundredths;
  };
  // ticks = seconds * 1193182 / 65536, rounded down.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},
      {0, 0, 1, 0, 18, 0},
      {0, 0, 3, 500'000'000, 63, 50},
      {1, 0, 0, 0, 65543, 0},
      {12, 34, 56, 780'000'000, 824'696, 78},
      {23, 59, 59, 0, 1'573'024, 0},
  };
  for (const Case& c : cases) {
    std::uint64_t clocks = pit_clocks_of_wall_time(c.hours, c.minutes, c.seconds, c.nanoseconds);
    EXPECT_EQ(tick_count_at(clocks), c.ticks) << c.hours << ":" << c.minutes << ":" << c.seconds;
    machine::TimeOfDay time = time_of_day_at(clocks);
    EXPECT_EQ(time.hours, c.hours);
    EXPECT_EQ(time.minutes, c.minutes);
    EXPECT_EQ(time.seconds, c.seconds);
    // The clock counts whole timer clocks, so a hundredth may read one lower.
    EXPECT_NEAR(time.hundredths, c.hundredths, 1);
  }
}

TEST(PitClock, DayWrapsWhereTheBiosTickCountWraps) {
  EXPECT_EQ(kPitClocksPerDay, std::uint64_t{0x1800B0} * 65536);
  EXPECT_EQ(tick_count_at(kPitClocksPerDay - 1), 0x1800AFu);
  machine::TimeOfDay last = time_of_day_at(kPitClocksPerDay - 1);
  EXPECT_EQ(seconds_of_day(last), 86399u);
  EXPECT_EQ(last.hundredths, 85);
  EXPECT_EQ(tick_count_at(kPitClocksPerDay), 0u);
  EXPECT_EQ(seconds_of_day(time_of_day_at(kPitClocksPerDay + kHz)), 1u);
  // The BIOS day ends 0.15 s before midnight; the rest of the real day stays in its last tick.
  EXPECT_EQ(tick_count_at(pit_clocks_of_wall_time(23, 59, 59, 999'999'999)), 0x1800AFu);
}

TEST(PitClock, CounterOfAnyRateGivesExactClocksWithoutOverflow) {
  const std::uint64_t start = pit_clocks_of_wall_time(8, 0, 0, 0);
  for (std::uint64_t frequency :
       {std::uint64_t{1'000'000'000}, std::uint64_t{10'000'000}, std::uint64_t{3'579'545}}) {
    PitClock clock(start, 1'000'000, frequency);
    EXPECT_EQ(clock.clocks_at(1'000'000), start);
    EXPECT_EQ(clock.clocks_at(1'000'000 + frequency), start + kHz) << frequency;
    EXPECT_NEAR(static_cast<double>(clock.clocks_at(1'000'000 + frequency / 2) - start), kHz / 2,
                1.0)
        << frequency;
    // Two days on the counter: far past the point where counts times 1193182 overflow.
    std::uint64_t two_days = 2 * 86400 * frequency;
    EXPECT_EQ(clock.clocks_at(1'000'000 + two_days), start + 2 * 86400 * kHz) << frequency;
  }
}

// Between two wake-ups nothing the game watches changes, and at each wake-up something does:
// so waiting exactly that long never misses a tick or a new second and never wakes for nothing.
TEST(PitClock, NextChangeIsTheEarlierOfTickAndSecond) {
  std::uint64_t clocks = pit_clocks_of_wall_time(9, 59, 57, 0) - 3;
  // Through 9:59:57, :58, :59 and 10:00:00.
  const std::uint64_t end = pit_clocks_of_wall_time(10, 0, 0, 0) + 1;
  int ticks_seen = 0;
  int seconds_seen = 0;
  while (clocks < end) {
    std::uint64_t wait = clocks_until_next_change(clocks);
    ASSERT_GE(wait, 1u);
    ASSERT_LE(wait, machine::kPitClocksPerTick);
    std::uint32_t tick = tick_count_at(clocks);
    std::uint32_t second = seconds_of_day(time_of_day_at(clocks));
    ASSERT_EQ(tick_count_at(clocks + wait - 1), tick);
    ASSERT_EQ(seconds_of_day(time_of_day_at(clocks + wait - 1)), second);
    clocks += wait;
    bool new_tick = tick_count_at(clocks) != tick;
    bool new_second = seconds_of_day(time_of_day_at(clocks)) != second;
    ASSERT_TRUE(new_tick || new_second) << clocks;
    ticks_seen += new_tick;
    seconds_seen += new_second;
  }
  EXPECT_NEAR(ticks_seen, 3 * 18.2, 2.0);
  EXPECT_EQ(seconds_seen, 4);
  EXPECT_EQ(clocks_until_next_change(kPitClocksPerDay - 1), 1u);
}

TEST(PitClock, DurationsRoundUp) {
  EXPECT_EQ(duration_of_clocks(machine::kPitClocksPerTick).count(), 54926);
  EXPECT_EQ(duration_of_clocks(kHz).count(), 1'000'000);
  EXPECT_EQ(duration_of_clocks(1).count(), 1);
  EXPECT_EQ(duration_of_clocks(0).count(), 0);
}

}  // namespace
}  // namespace hosts::sdl
