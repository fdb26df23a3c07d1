#include "play/clock.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/bios_clock.h"
#include "play/history.h"
#include "play/options.h"
#include "play/play.h"
#include "shell/end_of_game.h"
#include "tests/play/play_rig.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

class ClockPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    rig_.state.set_option(play::kOptClock, true);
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
  rig_.state.set_option(play::kOptClock, false);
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
  EXPECT_TRUE(rig_.state.option(play::kOptTimeUp));
  EXPECT_EQ(rig_.machine.bells, 1);
  next_second();
  next_second();
  EXPECT_EQ(rig_.machine.bells, 3);
  EXPECT_EQ(rig_.state.clock().seconds_units, 0);
  EXPECT_EQ(rig_.state.clock().hours, 0);
}

TEST_F(ClockPanel, WithSoundOffNeitherClicksNorBeeps) {
  rig_.state.set_option(play::kOptSound, false);
  rig_.state.set_clock({.seconds_units = 1});
  clock_.draw_panel();
  next_second();
  next_second();
  next_second();
  EXPECT_TRUE(rig_.state.option(play::kOptTimeUp));
  EXPECT_EQ(rig_.machine.bells, 0);
  EXPECT_EQ(clicks(), 0);
}

// The play loop clears OPT_TIME_UP at its next pass and waits 4 ticks: a second that begins
// meanwhile steps the clock past zero once, to 255 hours, where it then stands.
TEST_F(ClockPanel, OneSecondPastZeroReads255HoursAndStandsThere) {
  rig_.state.set_clock({.seconds_units = 1});
  clock_.draw_panel();
  next_second();
  next_second();
  ASSERT_TRUE(rig_.state.option(play::kOptTimeUp));
  rig_.state.set_option(play::kOptTimeUp, false);
  int clicks_at_zero = clicks();
  next_second();
  play::ClockDigits d = rig_.state.clock();
  EXPECT_EQ(d.hours, 255);
  EXPECT_EQ(d.minutes_tens * 10 + d.minutes_units, 59);
  EXPECT_EQ(d.seconds_tens * 10 + d.seconds_units, 59);
  EXPECT_TRUE(play::clock_past_zero(rig_.state));
  EXPECT_EQ(digits_at(242), std::vector<int>{31});  // 255 has no digit: the hours keep their 0
  EXPECT_EQ(digits_at(300).back(), 40);
  for (int i = 0; i < 5; ++i) next_second();
  EXPECT_EQ(rig_.state.clock().seconds_units, 9);
  EXPECT_EQ(rig_.state.clock().hours, 255);
  // One click, of two pulses, for the step past zero.
  EXPECT_EQ(clicks(), clicks_at_zero + 2);
  EXPECT_EQ(rig_.machine.bells, 1);
}

TEST_F(ClockPanel, ADrawnPanelStartsItsSkipAfresh) {
  rig_.state.set_clock({.minutes_units = 1});
  clock_.draw_panel();
  next_second();
  next_second();
  EXPECT_EQ(rig_.state.clock().seconds_units, 9);
  clock_.draw_panel();
  next_second();
  EXPECT_EQ(rig_.state.clock().seconds_units, 9);
  next_second();
  EXPECT_EQ(rig_.state.clock().seconds_units, 8);
}

class ClockInPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    rig_.state.set_options(play::kOptionsAtStart | play::kOptClock | play::kOptInProgress);
    for (int cell = 0; cell < 144; ++cell) rig_.state.set_cell(cell, 0);
    play::clear_history(rig_.state);
  }
  shell::Next continue_game() { return rig_.continue_game(); }

  PlayRig rig_;
};

// A saved or left game goes on from its digits: the continue entry does not restart the clock.
TEST_F(ClockInPlay, AContinuedGameGoesOnFromItsDigits) {
  rig_.state.set_cell(0, 1);
  rig_.state.set_remaining_tiles(1);
  rig_.state.set_clock({.minutes_units = 1, .seconds_tens = 0, .seconds_units = 5});
  rig_.click(280, 100, [&] { return rig_.state.clock().seconds_units == 3; });
  EXPECT_EQ(continue_game(), shell::Next::kMainMenu);
  const display::SheetBuffer& panel = rig_.sheets.side_panel;
  EXPECT_EQ(rig_.display.sprites_at(panel, 271, 77).front(), 32);
  EXPECT_EQ(rig_.display.sprites_at(panel, 292, 77).front(), 31);
  EXPECT_EQ(rig_.display.sprites_at(panel, 300, 77), (std::vector<int>{36, 35, 34}));
  EXPECT_EQ(rig_.state.clock().minutes_units, 1);
}

TEST_F(ClockInPlay, TheGameEndsFourTicksAfterTheClockRunsOut) {
  rig_.state.set_cell(0, 1);
  rig_.state.set_remaining_tiles(1);
  rig_.state.set_clock({.seconds_units = 2});
  std::uint32_t ran_out = 0;
  // An idle hands on a tick before the hook runs: the beep came in the tick before.
  rig_.machine.on_idle = [&] {
    if (ran_out == 0 && rig_.machine.bells == 1) ran_out = rig_.machine.tick_count() - 1;
  };
  EXPECT_EQ(continue_game(), shell::Next::kMainMenu);
  ASSERT_NE(ran_out, 0u);
  EXPECT_GE(rig_.machine.tick_count() - ran_out, 4u);
  EXPECT_LE(rig_.machine.tick_count() - ran_out, 6u);
  EXPECT_FALSE(rig_.state.option(play::kOptInProgress));
}

// 1 2 over 2 1: one swap empties the board. The verdict screen polls like a menu, so the clock
// stands while it waits.
TEST_F(ClockInPlay, StandsStillOnTheEndScreen) {
  rig_.state.set_cell(cell_at(4, 5), 1);
  rig_.state.set_cell(cell_at(4, 6), 2);
  rig_.state.set_cell(cell_at(5, 5), 2);
  rig_.state.set_cell(cell_at(5, 6), 1);
  rig_.state.set_remaining_tiles(4);
  rig_.state.set_clock({.minutes_units = 3});
  play::ClockDigits at_the_end;
  std::uint64_t end_screen_idle = 0;
  rig_.click(8 + 16 * 5 + 14, 4 + 16 * 5 + 8);
  rig_.then([&] { return rig_.services.screen_name == std::string(shell::kEndOfGameScreen); },
            [&] {
              at_the_end = rig_.state.clock();
              end_screen_idle = rig_.machine.idle_calls;
            });
  rig_.click(60, 44, [&] { return rig_.machine.idle_calls > end_screen_idle + 100; });
  EXPECT_EQ(continue_game(), shell::Next::kBackToMenu);
  EXPECT_EQ(rig_.state.clock().seconds_units, at_the_end.seconds_units);
  EXPECT_EQ(rig_.state.clock().seconds_tens, at_the_end.seconds_tens);
  EXPECT_EQ(rig_.state.clock().minutes_units, at_the_end.minutes_units);
}

// Left alone, the play loop idles until the clock's next second while it runs, and for input
// only while it is off; the end button then leaves the game.
TEST_F(ClockInPlay, IdlesUntilTheNextSecondOnlyWhileTheClockRuns) {
  for (bool clock_on : {true, false}) {
    SCOPED_TRACE(clock_on ? "clock on" : "clock off");
    PlayRig rig;
    rig.state.set_options(play::kOptionsAtStart | play::kOptInProgress |
                          (clock_on ? play::kOptClock : 0));
    rig.state.set_cell(0, 1);
    rig.state.set_remaining_tiles(1);
    rig.state.set_clock({.minutes_units = 1});
    rig.click(280, 100, [&] { return rig.machine.idle_calls > 80; });
    EXPECT_EQ(rig.continue_game(), shell::Next::kMainMenu);
    ASSERT_GT(rig.machine.idles.size(), 80u);
    for (std::size_t i = 0; i < 80; ++i) {
      const auto& idle = rig.machine.idles[i];
      machine::Until expected =
          clock_on ? machine::Until::tick(machine::tick_of_next_second(idle.tick_count))
                   : machine::Until::input();
      ASSERT_EQ(idle.until, expected) << "idle " << i << " at tick " << idle.tick_count;
    }
  }
}

}  // namespace
}  // namespace play_test
