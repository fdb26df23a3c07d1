#include "play/clock.h"

#include <gtest/gtest.h>

#include "services/options.h"
#include "tests/play/play_rig.h"

namespace play_test {
namespace {

class ClockPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    rig_.state.set_option(services::kOptClock, true);
    rig_.state.set_clock({.hours = 1,
                          .hours_tens = 0,
                          .minutes_tens = 0,
                          .minutes_units = 0,
                          .seconds_tens = 0,
                          .seconds_units = 2});
  }
  // Lets the time-of-day seconds move on once, with the clock called every tick.
  void next_second() {
    for (int tick = 0; tick < 19; ++tick) {
      rig_.machine.advance_ticks(1);
      clock_.clock_tick();
    }
  }
  std::vector<int> digits_at(int x) const {
    return rig_.display.sprites_at(rig_.sheets.side_panel, x, 77);
  }
  int clicks() const {
    int rises = 0;
    for (auto [port, value] : rig_.machine.port_writes) {
      if (port == 0x61 && (value & 0x02) != 0 && (value & 0x01) == 0) ++rises;
    }
    return rises;
  }

  PlayRig rig_;
  play::Clock clock_{rig_.services, rig_.state};
};

TEST_F(ClockPanel, OffShowsTheCoverAndNeverCounts) {
  rig_.state.set_option(services::kOptClock, false);
  clock_.draw_panel();
  EXPECT_EQ(rig_.display.last_at(rig_.sheets.side_panel, 208, 73), 25);
  for (int i = 0; i < 5; ++i) next_second();
  EXPECT_EQ(rig_.state.clock().seconds_units, 2);
  EXPECT_EQ(clicks(), 0);
}

TEST_F(ClockPanel, SkipsTheFirstSecondThenCountsWithAClickEach) {
  clock_.draw_panel();
  EXPECT_EQ(rig_.display.last_at(rig_.sheets.side_panel, 208, 73), 26);
  EXPECT_EQ(rig_.display.last_at(rig_.sheets.side_panel, 216, 77), 27);
  EXPECT_EQ(digits_at(234), std::vector<int>{31});
  EXPECT_EQ(digits_at(242), std::vector<int>{32});
  EXPECT_EQ(digits_at(300), std::vector<int>{33});

  next_second();
  EXPECT_EQ(rig_.state.clock().seconds_units, 2);
  next_second();
  EXPECT_EQ(rig_.state.clock().seconds_units, 1);
  EXPECT_EQ(digits_at(300), (std::vector<int>{33, 32}));
  EXPECT_EQ(digits_at(292), std::vector<int>{31});  // only the seconds were redrawn
  EXPECT_EQ(clicks(), 2);
}

TEST_F(ClockPanel, ABorrowFromTheHoursRedrawsEveryDigitBelowThem) {
  rig_.state.set_clock({.hours = 1});
  clock_.draw_panel();
  next_second();
  next_second();
  EXPECT_EQ(rig_.state.clock().hours, 0);
  EXPECT_EQ(digits_at(242), (std::vector<int>{32, 31}));
  EXPECT_EQ(digits_at(263), (std::vector<int>{31, 36}));
  EXPECT_EQ(digits_at(271), (std::vector<int>{31, 40}));
  EXPECT_EQ(digits_at(292), (std::vector<int>{31, 36}));
  EXPECT_EQ(digits_at(300), (std::vector<int>{31, 40}));
  EXPECT_EQ(digits_at(234), std::vector<int>{31});
}

TEST_F(ClockPanel, AtZeroItRaisesTimeUpAndBeepsOnceASecond) {
  rig_.state.set_clock({.seconds_units = 1});
  clock_.draw_panel();
  next_second();
  next_second();
  EXPECT_TRUE(rig_.state.option(services::kOptTimeUp));
  EXPECT_EQ(rig_.machine.bells, 1);
  next_second();
  next_second();
  EXPECT_EQ(rig_.machine.bells, 3);
  EXPECT_EQ(rig_.state.clock().seconds_units, 0);
  EXPECT_EQ(rig_.state.clock().hours, 0);
}

TEST_F(ClockPanel, WithSoundOffNeitherClicksNorBeeps) {
  rig_.state.set_option(services::kOptSound, false);
  rig_.state.set_clock({.seconds_units = 1});
  clock_.draw_panel();
  next_second();
  next_second();
  next_second();
  EXPECT_TRUE(rig_.state.option(services::kOptTimeUp));
  EXPECT_EQ(rig_.machine.bells, 0);
  EXPECT_EQ(clicks(), 0);
}

}  // namespace
}  // namespace play_test
