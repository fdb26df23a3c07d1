#include "services/timer.h"

#include <gtest/gtest.h>

#include "harness/fake_machine.h"
#include "tests/services/services_fixture.h"

namespace services_test {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  // Puts the clock half way into tick `tick` of the day.
  void set_tick(std::uint32_t tick) {
    machine.clocks = std::uint64_t{tick} * machine::kPitClocksPerTick + 30000;
  }

  testing_support::FakeMachine machine;
  services::Timer timer{machine};
};

TEST_F(TimerTest, OneTickEndsAtTheNextTickBoundary) {
  set_tick(1000);
  timer.start_timeout(1);
  timer.wait_timeout();
  EXPECT_EQ(machine.tick_count(), 1001u);
  EXPECT_EQ(machine.clocks % machine::kPitClocksPerTick, 0u);
  EXPECT_EQ(machine.idle_calls, 1u);
}

TEST_F(TimerTest, RunsForItsFullLengthAcrossWrapsOfTheCount) {
  struct Case {
    std::uint32_t start_tick;
    std::uint16_t length;
  };
  const Case cases[] = {
      {0x1FFFE, 4},                          // the low word wraps from FFFFh to 0
      {0xFFFF, 1},                           // the first tick of the wrap
      {machine::kTicksPerDay - 2, 5},        // midnight: the count starts again at 0
      {machine::kTicksPerDay - 1, 1},        // the last tick of the day
      {machine::kTicksPerDay - 0x30, 0x40},  // a long one through midnight
      {200, 30},
  };
  for (const Case& c : cases) {
    set_tick(c.start_tick);
    timer.start_timeout(c.length);
    for (std::uint16_t passed = 0; passed < c.length; ++passed) {
      EXPECT_TRUE(timer.timeout_running()) << c.start_tick << " after " << passed;
      machine.advance_ticks(1);
    }
    EXPECT_FALSE(timer.timeout_running()) << c.start_tick;
  }
}

TEST_F(TimerTest, ZeroLengthHasAlreadyRunOut) {
  set_tick(5);
  timer.start_timeout(0);
  EXPECT_FALSE(timer.timeout_running());
}

TEST_F(TimerTest, NewStartReplacesTheRunningTimeout) {
  set_tick(10);
  timer.start_timeout(10);
  machine.advance_ticks(8);
  timer.start_timeout(2);
  timer.wait_timeout();
  EXPECT_EQ(machine.tick_count(), 20u);
}

TEST_F(TimerTest, TickingWaitOnAnExpiredTimeoutRunsTheClockOnce) {
  set_tick(50);
  timer.start_timeout(1);
  machine.advance_ticks(3);
  CountingClock clock;
  timer.wait_timeout_ticking(clock);
  EXPECT_EQ(clock.calls, 1);
  EXPECT_EQ(machine.idle_calls, 0u);
}

TEST_F(TimerTest, TickingWaitRunsTheClockOnEveryTurn) {
  set_tick(50);
  timer.start_timeout(2);
  CountingClock clock;
  timer.wait_timeout_ticking(clock);
  EXPECT_EQ(machine.tick_count(), 52u);
  EXPECT_EQ(machine.idle_calls, 2u);
  EXPECT_EQ(clock.calls, 3);
}

// Every idle of a wait names the tick the timeout ends on, through the wraps of the count: the
// whole tick count, wrapped at midnight, as the host reads it.
TEST_F(TimerTest, WaitsIdleUntilTheTimeoutsEnd) {
  struct Case {
    std::uint32_t start_tick;
    std::uint16_t length;
  };
  const Case cases[] = {
      {1000, 3},
      {0x1FFFE, 4},
      {machine::kTicksPerDay - 2, 5},
      {machine::kTicksPerDay - 0x30, 0x40},
  };
  for (const Case& c : cases) {
    set_tick(c.start_tick);
    machine.idles.clear();
    timer.start_timeout(c.length);
    timer.wait_timeout();
    const std::uint32_t end = (c.start_tick + c.length) % machine::kTicksPerDay;
    EXPECT_EQ(machine.tick_count(), end);
    ASSERT_EQ(machine.idles.size(), c.length) << c.start_tick;
    for (const auto& idle : machine.idles) {
      EXPECT_EQ(idle.until, machine::Until::tick(end)) << c.start_tick << " at " << idle.tick_count;
    }
  }
}

// A ticking wait wakes for whichever comes first, the clock's change or the timeout's end.
TEST_F(TimerTest, TickingWaitIdlesUntilTheSoonerOfTheClockAndTheTimeout) {
  struct Case {
    machine::Until change;
    machine::Until expected;
  };
  const Case cases[] = {
      {machine::Until::input(), machine::Until::tick(58)},
      {machine::Until::tick(53), machine::Until::tick(53)},
      {machine::Until::tick(70), machine::Until::tick(58)},
  };
  for (const Case& c : cases) {
    set_tick(50);
    machine.idles.clear();
    CountingClock clock;
    clock.change = c.change;
    timer.start_timeout(8);
    timer.wait_timeout_ticking(clock);
    ASSERT_FALSE(machine.idles.empty());
    EXPECT_EQ(machine.idles.front().until, c.expected);
  }
}

}  // namespace
}  // namespace services_test
