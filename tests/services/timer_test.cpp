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

}  // namespace
}  // namespace services_test
