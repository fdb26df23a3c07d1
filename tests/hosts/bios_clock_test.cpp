#include "hosts/common/bios_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace hosts {
namespace {

constexpr std::uint64_t kTick = machine::kPitClocksPerTick;
constexpr std::uint32_t kLastTick = machine::kTicksPerDay - 1;

std::string text_of(const machine::TimeOfDay& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds,
                t.hundredths);
  return text;
}

std::uint32_t hundredths_of(const machine::TimeOfDay& t) {
  return ((t.hours * 60u + t.minutes) * 60u + t.seconds) * 100u + t.hundredths;
}

machine::TimeOfDay time_of(int hours, int minutes, int seconds, int hundredths) {
  return {static_cast<std::uint8_t>(hours), static_cast<std::uint8_t>(minutes),
          static_cast<std::uint8_t>(seconds), static_cast<std::uint8_t>(hundredths)};
}

TEST(BiosClock, TickCountIsWholeTicksAndWrapsAtTheEndOfTheDay) {
  struct Case {
    std::uint64_t clocks;
    std::uint32_t tick_count;
  };
  const Case cases[] = {
      {0, 0},
      {kTick - 1, 0},
      {kTick, 1},
      // Noon in real time falls a little after the tick that reads 12:00:00.00.
      {12ull * 3600 * machine::kPitHz, 786'521},
      {kPitClocksPerDay - 1, kLastTick},
      {kPitClocksPerDay, 0},
      {kPitClocksPerDay + 5 * kTick + 7, 5},
      {3 * kPitClocksPerDay + kLastTick * kTick, kLastTick},
  };
  for (const Case& c : cases) EXPECT_EQ(tick_count_at(c.clocks), c.tick_count) << c.clocks;
}

// hundredths since midnight = ticks x 8640000 / 1573040, rounded down: tick 18 is 98.86
// hundredths and reads .98, not .99.
TEST(BiosClock, TimeOfDayFollowsFromTheTickCount) {
  struct Case {
    std::uint32_t tick_count;
    const char* time;
  };
  const Case cases[] = {
      {0, "00:00:00.00"},         {1, "00:00:00.05"},         {2, "00:00:00.10"},
      {18, "00:00:00.98"},        {19, "00:00:01.04"},        {65'543, "00:59:59.98"},
      {786'520, "12:00:00.00"},   {786'521, "12:00:00.05"},   {824'696, "12:34:56.83"},
      {1'573'024, "23:59:59.12"}, {kLastTick, "23:59:59.94"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(time_of_day_at_tick(c.tick_count)), c.time);
}

TEST(BiosClock, TimeOfDayChangesOnlyAtTickBoundaries) {
  const std::uint64_t start = 786'519 * kTick;
  const std::string at_start = text_of(time_of_day_at_tick(tick_count_at(start)));
  EXPECT_EQ(text_of(time_of_day_at_tick(tick_count_at(start + kTick - 1))), at_start);
  EXPECT_NE(text_of(time_of_day_at_tick(tick_count_at(start + kTick))), at_start);
}

TEST(BiosClock, FirstTickAtOrAfterATime) {
  struct Case {
    machine::TimeOfDay time;
    std::uint64_t tick;
  };
  const Case cases[] = {
      {time_of(0, 0, 0, 0), 0},
      {time_of(0, 0, 0, 1), 1},
      {time_of(0, 0, 0, 5), 1},
      {time_of(0, 0, 0, 6), 2},
      {time_of(0, 0, 1, 0), 19},
      {time_of(1, 0, 0, 0), 65'544},
      {time_of(7, 30, 15, 42), 491'856},
      {time_of(12, 0, 0, 0), 786'520},
      {time_of(12, 34, 56, 78), 824'695},
      {time_of(23, 59, 59, 94), kLastTick},
      // No tick of the day reads as late as these: the next midnight comes first.
      {time_of(23, 59, 59, 95), machine::kTicksPerDay},
      {time_of(23, 59, 59, 99), machine::kTicksPerDay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text_of(c.time));
    std::uint64_t tick = first_tick_at_or_after(c.time);
    EXPECT_EQ(tick, c.tick);
    if (tick < machine::kTicksPerDay) {
      EXPECT_GE(hundredths_of(time_of_day_at_tick(static_cast<std::uint32_t>(tick))),
                hundredths_of(c.time));
    }
    if (tick > 0) {
      EXPECT_LT(hundredths_of(time_of_day_at_tick(static_cast<std::uint32_t>(tick - 1))),
                hundredths_of(c.time));
    }
  }
}

// A tick's own time of day leads back to that tick: no two ticks read the same.
TEST(BiosClock, EveryTickOfTheDayIsTheFirstAtOrAfterItsTime) {
  for (std::uint32_t tick = 0; tick < machine::kTicksPerDay; ++tick) {
    ASSERT_EQ(first_tick_at_or_after(time_of_day_at_tick(tick)), tick);
  }
}

// The countdown clock's deadline: the first tick whose seconds differ, every 18 or 19 ticks,
// and 0 at midnight.
TEST(BiosClock, TickOfTheNextSecondIsWhereTheSecondsFirstChange) {
  for (std::uint32_t from : {0u, 786'500u, kLastTick - 40}) {
    for (std::uint32_t tick = from; tick < from + 40; ++tick) {
      std::uint32_t next = machine::tick_of_next_second(tick);
      std::uint8_t second = time_of_day_at_tick(tick).seconds;
      std::uint32_t ahead = (next + machine::kTicksPerDay - tick) % machine::kTicksPerDay;
      ASSERT_GE(ahead, 1u) << tick;
      ASSERT_LE(ahead, 19u) << tick;
      for (std::uint32_t t = 1; t < ahead; ++t) {
        ASSERT_EQ(time_of_day_at_tick((tick + t) % machine::kTicksPerDay).seconds, second) << tick;
      }
      ASSERT_NE(time_of_day_at_tick(next).seconds, second) << tick;
    }
  }
  EXPECT_EQ(machine::tick_of_next_second(kLastTick), 0u);
  EXPECT_EQ(machine::tick_of_next_second(0), 19u);
}

// Deadlines are tick counts: seen across midnight, and one behind the count has passed.
TEST(BiosClock, UntilCountsTicksLeftAcrossMidnight) {
  using machine::Until;
  struct Case {
    Until until;
    std::uint32_t now;
    std::optional<std::uint32_t> left;
  };
  const Case cases[] = {
      {Until::input(), 5, std::nullopt},
      {Until::tick(10), 5, 5},
      {Until::tick(5), 5, 0},
      {Until::tick(4), 5, 0},
      {Until::tick(3), kLastTick, 4},
      {Until::tick(machine::kTicksPerDay + 3), kLastTick, 4},
      {Until::tick(kLastTick), 0, 0},
      {Until::tick(machine::kTicksPerDay / 2), 0, machine::kTicksPerDay / 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.until.ticks_left(c.now), c.left) << c.now;

  EXPECT_EQ(Until::sooner(Until::tick(3), Until::tick(kLastTick), kLastTick - 1),
            Until::tick(kLastTick));
  EXPECT_EQ(Until::sooner(Until::tick(3), Until::tick(10), kLastTick), Until::tick(3));
  // One that has passed is the sooner: it wants a wake-up at once.
  EXPECT_EQ(Until::sooner(Until::tick(3), Until::tick(kLastTick), 0), Until::tick(kLastTick));
  EXPECT_EQ(Until::sooner(Until::input(), Until::tick(7), 0), Until::tick(7));
  EXPECT_EQ(Until::sooner(Until::tick(7), Until::input(), 0), Until::tick(7));
  EXPECT_EQ(Until::sooner(Until::input(), Until::input(), 0), Until::input());
}

// A pause moves the program's clock by its length to the nearest timer clock, never back.
TEST(BiosClock, PauseLengthInTimerClocks) {
  EXPECT_EQ(pit_clocks_of(std::chrono::seconds(1)), machine::kPitHz);
  EXPECT_EQ(pit_clocks_of(std::chrono::milliseconds(55)), 65'625u);
  EXPECT_EQ(pit_clocks_of(std::chrono::microseconds(1)), 1u);
  EXPECT_EQ(pit_clocks_of(std::chrono::microseconds(0)), 0u);
  EXPECT_EQ(pit_clocks_of(std::chrono::microseconds(-20)), 0u);
}

// An idle of the window and script hosts returns on the tick it waits for, and never on the tick
// it was called on, across midnight too.
TEST(BiosClock, DeadlineTickIsAtLeastTheNext) {
  EXPECT_EQ(deadline_tick(100, machine::Until::input()), std::nullopt);
  EXPECT_EQ(deadline_tick(100, machine::Until::tick(105)), 105u);
  EXPECT_EQ(deadline_tick(100, machine::Until::tick(100)), 101u);
  EXPECT_EQ(deadline_tick(100, machine::Until::tick(90)), 101u);
  EXPECT_EQ(deadline_tick(kLastTick, machine::Until::tick(2)),
            std::uint64_t{machine::kTicksPerDay} + 2);
  EXPECT_EQ(deadline_tick(machine::kTicksPerDay + 5, machine::Until::tick(9)),
            std::uint64_t{machine::kTicksPerDay} + 9);
}

}  // namespace
}  // namespace hosts
