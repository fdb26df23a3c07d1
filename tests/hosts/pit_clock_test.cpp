#include "hosts/common/pit_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "hosts/common/bios_clock.h"

namespace hosts {
namespace {

constexpr std::uint64_t kHz = machine::kPitHz;
constexpr std::uint64_t kTick = machine::kPitClocksPerTick;

TEST(PitClock, CounterOfAnyRateGivesExactClocksWithoutOverflow) {
  // The tick of 08:00:00.00, where the window host would start at that wall time.
  const std::uint64_t start = 524'347 * kTick;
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

// Between two wake-ups nothing the game watches changes, and at each wake-up the tick count
// does: so waiting exactly that long never misses a tick and never wakes for nothing.
TEST(PitClock, IdleWakesAtEachTickBoundaryAndNoSooner) {
  // Through 9:59:57 to 10:00:00, from just before a tick boundary, and across midnight.
  for (std::uint64_t from : {655'379 * kTick - 3, kPitClocksPerDay - 2 * kTick - 1}) {
    std::uint64_t clocks = from;
    for (int wake = 0; wake < 60; ++wake) {
      std::uint64_t wait = clocks_until_next_tick(clocks);
      ASSERT_GE(wait, 1u);
      ASSERT_LE(wait, kTick);
      std::uint32_t tick = tick_count_at(clocks);
      machine::TimeOfDay time = time_of_day_at_tick(tick);
      machine::TimeOfDay before_wake = time_of_day_at_tick(tick_count_at(clocks + wait - 1));
      ASSERT_EQ(tick_count_at(clocks + wait - 1), tick);
      ASSERT_EQ(before_wake.seconds, time.seconds);
      ASSERT_EQ(before_wake.hundredths, time.hundredths);
      clocks += wait;
      ASSERT_NE(tick_count_at(clocks), tick) << clocks;
      ASSERT_EQ(clocks % kTick, 0u);
    }
  }
  EXPECT_EQ(clocks_until_next_tick(kPitClocksPerDay - 1), 1u);
  EXPECT_EQ(clocks_until_next_tick(kPitClocksPerDay), kTick);
}

// The window host sleeps exactly until the tick boundary where the tick count reads the
// deadline, across midnight too; a deadline reached or passed is no wait, input only none.
TEST(PitClock, WaitForADeadlineEndsOnItsTickBoundary) {
  struct Case {
    std::uint64_t clocks;
    machine::Until until;
    std::optional<std::uint64_t> wait;
  };
  const std::uint64_t noon = 786'520 * kTick;
  const Case cases[] = {
      {noon, machine::Until::input(), std::nullopt},
      {noon, machine::Until::tick(786'521), kTick},
      {noon + 100, machine::Until::tick(786'521), kTick - 100},
      {noon + 100, machine::Until::tick(786'525), 5 * kTick - 100},
      {noon + 100, machine::Until::tick(786'520), 0},
      // Passed while the game worked: a deadline behind is not one a day ahead.
      {noon + 100, machine::Until::tick(786'510), 0},
      {kPitClocksPerDay - kTick + 7, machine::Until::tick(2), 3 * kTick - 7},
      {kPitClocksPerDay - kTick + 7, machine::Until::tick(machine::kTicksPerDay + 2),
       3 * kTick - 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clocks_until(c.clocks, c.until), c.wait) << c.clocks;
    if (c.wait && *c.wait > 0) {
      EXPECT_NE(tick_count_at(c.clocks + *c.wait - 1), *c.until.deadline);
      EXPECT_EQ(tick_count_at(c.clocks + *c.wait), *c.until.deadline);
    }
  }
}

TEST(PitClock, DurationsRoundUp) {
  EXPECT_EQ(duration_of_clocks(machine::kPitClocksPerTick).count(), 54926);
  EXPECT_EQ(duration_of_clocks(kHz).count(), 1'000'000);
  EXPECT_EQ(duration_of_clocks(1).count(), 1);
  EXPECT_EQ(duration_of_clocks(0).count(), 0);
}

}  // namespace
}  // namespace hosts
