#include "play/play_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/history.h"
#include "play/large_squares.h"
#include "play/options.h"
#include "play/play.h"
#include "play/rules.h"
#include "shell/end_of_game.h"
#include "tests/play/play_rig.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using shell::Next;

// A point in the right-hand triangle of cell (row, column): a swap with the cell to its right.
int right_of(int column) {
  return 8 + 16 * column + 14;
}
int middle_of(int row) {
  return 4 + 16 * row + 8;
}

constexpr int kEndX = 280;
constexpr int kEndY = 100;
constexpr int kUndoX = 230;
constexpr int kUndoY = 100;

class PlayLoop : public ::testing::Test {
 protected:
  const display::SheetBuffer& tiles() const { return rig_.sheets.tiles; }
  const display::SheetBuffer& panel() const { return rig_.sheets.side_panel; }
  const display::SheetBuffer& font() const { return rig_.sheets.font; }

  // The end button, once `ready` holds; in training with tiles left it leads to the main menu.
  void then_end(std::function<bool()> ready = nullptr) {
    rig_.click(kEndX, kEndY, std::move(ready));
  }

  Next new_game() {
    rig_.state.set_option(play::kOptInProgress, true);
    return rig_.new_game();
  }
  Next continue_game() { return rig_.continue_game(); }

  // A press on a button of the end screens once they are up.
  void then_end_screen_button(int x) {
    rig_.click(x, 44, [this] {
      std::string screen = rig_.services.screen_name;
      return screen == shell::kEndOfGameScreen || screen == shell::kCompetitionEndScreen;
    });
  }

  // A training game on a board that is empty but for the given tiles.
  void lay_out(const std::vector<std::tuple<int, int, int>>& tiles) {
    for (int cell = 0; cell < 144; ++cell) rig_.state.set_cell(cell, 0);
    for (auto [row, column, colour] : tiles) {
      rig_.state.set_cell(cell_at(row, column), static_cast<std::uint8_t>(colour));
    }
    rig_.state.set_remaining_tiles(static_cast<std::uint16_t>(tiles.size()));
    rig_.state.set_option(play::kOptInProgress, true);
    play::clear_history(rig_.state);
  }

  PlayRig rig_;
};

// The fake clock starts at noon, so the time of day seeds the generator with 0.
TEST_F(PlayLoop, NewGameDealsDrawsTheScreenAndTheEndButtonLeavesForTheMenu) {
  std::string screen_while_playing;
  rig_.machine.steps.push_back(
      {nullptr, [&] { screen_while_playing = rig_.services.screen_name; }});
  then_end();
  EXPECT_EQ(new_game(), Next::kMainMenu);
  EXPECT_EQ(screen_while_playing, play::kPlayingScreen);
  EXPECT_EQ(rig_.services.screen_name, std::string(shell::kEndOfGameScreen));

  EXPECT_EQ(rig_.state.cell(143), 3);
  EXPECT_EQ(rig_.state.cell(142), 5);
  EXPECT_EQ(rig_.state.remaining_tiles(), 144);
  EXPECT_TRUE(rig_.state.option(play::kOptInProgress));
  play::LargeSquares shape;
  for (int cell = 0; cell < 144; ++cell) {
    play::Point at = shape.cell_position(cell);
    ASSERT_EQ(rig_.display.last_at(tiles(), at.x, at.y), rig_.state.cell(cell)) << cell;
  }
  EXPECT_EQ(rig_.display.last_at(panel(), 208, 91), 43);
  EXPECT_EQ(rig_.display.last_at(panel(), 208, 111), 42);  // compaction off
  EXPECT_EQ(rig_.display.last_at(panel(), 264, 111), 55);
  EXPECT_EQ(rig_.display.last_at(panel(), 208, 53), 25);  // training
  EXPECT_EQ(rig_.display.last_at(panel(), 208, 73), 25);  // clock cover
  EXPECT_EQ(rig_.display.last_at(panel(), 264, 132), 1);  // score cover
  EXPECT_EQ(rig_.display.last_at(panel(), 208, 132), 1);  // reserve cover
  EXPECT_EQ(rig_.display.sprites_at(panel(), 264, 91), (std::vector<int>{47, 48, 49, 50, 47}));
  EXPECT_EQ(rig_.services.pointer.hide_count(), 0);
}

// Seed 0 deals row 11 as 2 1 4 1 6 1 4 3 2 6 5 3 and row 10 as 3 2 5 2 4 2 5 6 1 5 4 5.
// Swapping (11, 0) with (11, 1) brings a 2 under the 2 at (10, 1): both go.
TEST_F(PlayLoop, ASwapShowsNineExchangeFramesThenEightClearFramesWithTheirSounds) {
  rig_.click(right_of(0), middle_of(11));
  then_end([&] { return rig_.state.undo_count() == 1; });
  EXPECT_EQ(new_game(), Next::kMainMenu);

  EXPECT_EQ(rig_.state.cell(cell_at(11, 0)), 1);
  EXPECT_EQ(rig_.state.cell(cell_at(11, 1)), 0);
  EXPECT_EQ(rig_.state.cell(cell_at(10, 1)), 0);
  EXPECT_EQ(rig_.state.remaining_tiles(), 142);
  // A's frames: its own 2 moving right (32 + 7 ...), then the 1 it receives, then the plain 1.
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 8, 180),
            (std::vector<int>{2, 39, 40, 41, 42, 11, 12, 13, 14, 1}));
  // B's frames: its 1 moving left, the 2 arriving, the plain 2; then its clear frames.
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 24, 180),
            (std::vector<int>{1, 15, 16, 17, 18, 51, 52, 53, 54, 2, 236, 205, 206, 207, 208, 209,
                              210, 235}));
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 24, 164),
            (std::vector<int>{2, 236, 205, 206, 207, 208, 209, 210, 235}));

  std::vector<int> divisors;
  const auto& writes = rig_.machine.port_writes;
  for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
    if (writes[i].first == 0x42 && writes[i + 1].first == 0x42) {
      divisors.push_back(writes[i].second | writes[i + 1].second << 8);
      ++i;
    }
  }
  EXPECT_EQ(divisors, (std::vector<int>{60536, 47836, 35136, 22436, 15000, 22436, 35136, 47836,
                                        60536, 2000, 550, 400, 300, 250, 200, 150, 100}));
  EXPECT_EQ(rig_.machine.port61 & 0x03, 0);
}

// (11, 8) = 2 and (11, 9) = 6 exchanged form no pair; with the score at 0 it cannot pay.
TEST_F(PlayLoop, AMoveTheScoreCannotPayIsTakenBackWithTheMarkerABeepAndTheUndoPress) {
  rig_.state.set_option(play::kOptScore, true);
  rig_.click(right_of(8), middle_of(11));
  then_end([&] { return rig_.machine.bells == 1 && rig_.services.pointer.hide_count() == 0; });
  EXPECT_EQ(new_game(), Next::kMainMenu);

  EXPECT_EQ(rig_.machine.bells, 1);
  EXPECT_EQ(rig_.state.cell(cell_at(11, 8)), 2);
  EXPECT_EQ(rig_.state.cell(cell_at(11, 9)), 6);
  EXPECT_EQ(rig_.state.undo_count(), 0);
  EXPECT_EQ(rig_.state.score_units(), 0);
  EXPECT_EQ(rig_.display.last_at(panel(), 296, 180), 7);
  EXPECT_EQ(rig_.display.sprites_at(panel(), 208, 91), (std::vector<int>{43, 44, 45, 46, 43}));
  EXPECT_EQ(rig_.display.last_at(tiles(), 136, 180), 2);
  EXPECT_EQ(rig_.display.last_at(tiles(), 152, 180), 6);
  // Every units bead position shows empty again.
  for (int y = 136; y <= 190; y += 6) EXPECT_EQ(rig_.display.last_at(panel(), 296, y), 6) << y;
}

TEST_F(PlayLoop, UndoHeldStepsBackEveryMoveThenDoesNothing) {
  std::vector<std::uint8_t> dealt;
  rig_.machine.steps.push_back({nullptr, [&] { dealt = board_of(rig_.state, 144); }});
  rig_.click(right_of(8), middle_of(11));
  rig_.click(right_of(4), middle_of(11), [&] { return rig_.state.undo_count() == 1; });
  rig_.click(
      kUndoX, kUndoY, [&] { return rig_.state.undo_count() == 2; },
      [&] { return rig_.state.undo_count() == 0 && rig_.machine.idle_calls > 400; });
  then_end();
  EXPECT_EQ(new_game(), Next::kMainMenu);
  EXPECT_EQ(board_of(rig_.state, 144), dealt);
  EXPECT_EQ(rig_.display.sprites_at(panel(), 208, 91),
            (std::vector<int>{43, 44, 45, 46, 43, 44, 45, 46, 43}));
}

TEST_F(PlayLoop, StatisticsShowTheTilesOfEachColourWhileHeld) {
  std::size_t before_release = 0;
  rig_.click(285, 120, nullptr, [&] {
    before_release = rig_.display.drawn.size();
    return rig_.machine.idle_calls > 50;
  });
  then_end();
  EXPECT_EQ(new_game(), Next::kMainMenu);

  play::TileCount count = play::count_tiles(rig_.state, play::LargeSquares());
  int shown_total = 0;
  for (int colour = 6; colour >= 1; --colour) {
    int y = 185 - 9 * (6 - colour);
    EXPECT_EQ(rig_.display.last_at(panel(), 271, y), 7 + colour);
    int shown = 0;
    for (int x : {282, 289, 296}) {
      std::vector<int> at = rig_.display.sprites_at(panel(), x, y);
      ASSERT_FALSE(at.empty());
      shown = shown * 10 + (at.back() == 14 ? 0 : at.back() - 15);
    }
    EXPECT_EQ(shown, count.per_colour[static_cast<std::size_t>(colour - 1)]) << colour;
    shown_total += shown;
  }
  EXPECT_EQ(shown_total, 144);
  EXPECT_EQ(rig_.display.sprites_at(panel(), 264, 111), (std::vector<int>{55, 56, 57, 58, 55}));
  // Released: the score panel's cover comes back over the overlay.
  EXPECT_EQ(rig_.display.sprites_at(panel(), 264, 132, before_release), std::vector<int>{1});
}

// 1 2 over 2 1 in row 4 and 5: exchanging the lower pair clears all four tiles.
TEST_F(PlayLoop, EmptyingTheBoardEarnsBravoAndMenuLeavesForTheMenu) {
  lay_out({{4, 5, 1}, {4, 6, 2}, {5, 5, 2}, {5, 6, 1}});
  rig_.click(right_of(5), middle_of(5));
  then_end_screen_button(60);
  EXPECT_EQ(continue_game(), Next::kBackToMenu);
  EXPECT_EQ(rig_.services.screen_name, std::string(shell::kEndOfGameScreen));
  EXPECT_EQ(rig_.display.last_at(font(), 40, 20), 67);  // the 128-pixel label
  EXPECT_EQ(rig_.display.last_at(font(), 80, 25), 12);  // "b"
  EXPECT_EQ(rig_.display.sprites_at(font(), 40, 36).front(), 66);
  EXPECT_TRUE(rig_.state.option(play::kOptInProgress));
}

TEST_F(PlayLoop, AfterBravoAndBackAnUndoneMoveStillEndsInBravo) {
  lay_out({{4, 5, 1}, {4, 6, 2}, {5, 5, 2}, {5, 6, 1}});
  rig_.click(right_of(5), middle_of(5));
  then_end_screen_button(130);
  EXPECT_EQ(continue_game(), Next::kContinueGame);

  rig_.click(kUndoX, kUndoY,
             [&] { return rig_.services.screen_name == std::string(play::kPlayingScreen); });
  then_end([&] { return rig_.state.undo_count() == 0; });
  then_end_screen_button(60);
  EXPECT_EQ(continue_game(), Next::kBackToMenu);
  EXPECT_EQ(rig_.state.cell(cell_at(4, 5)), 1);
  EXPECT_EQ(rig_.state.remaining_tiles(), 0);  // undo does not recount
}

TEST_F(PlayLoop, WhenTheClockRunsOutTheGameEndsAndCannotBeResumed) {
  lay_out({{0, 0, 1}, {0, 2, 1}});
  rig_.state.set_option(play::kOptClock, true);
  rig_.state.set_clock({.hours = 0,
                        .hours_tens = 0,
                        .minutes_tens = 0,
                        .minutes_units = 0,
                        .seconds_tens = 0,
                        .seconds_units = 2});
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_FALSE(rig_.state.option(play::kOptInProgress));
  EXPECT_FALSE(rig_.state.option(play::kOptTimeUp));
  EXPECT_EQ(rig_.machine.bells, 1);
  EXPECT_EQ(rig_.display.sprites_at(panel(), 300, 77), (std::vector<int>{33, 32, 31}));
}

TEST_F(PlayLoop, ACompetitionGameIsSettledAndContLeadsToTheNextLevel) {
  rig_.state.set_option(play::kOptCompetition, true);
  rig_.state.set_level_pointer(7092 + 2 * 3);
  then_end();
  then_end_screen_button(60);
  EXPECT_EQ(new_game(), Next::kNextLevel);
  EXPECT_EQ(rig_.services.screen_name, std::string(shell::kCompetitionEndScreen));
  EXPECT_EQ(rig_.result.game_result, -144 * 40 + 200);
  EXPECT_EQ(rig_.display.sprites_at(panel(), 264, 91), (std::vector<int>{59, 60, 61, 62, 59}));
  EXPECT_EQ(rig_.display.last_at(panel(), 208, 53), 26);
  EXPECT_EQ(rig_.display.last_at(panel(), 212, 57), 28);
  EXPECT_EQ(rig_.display.last_at(panel(), 282, 57), 31);  // shown 0
  EXPECT_EQ(rig_.display.last_at(font(), 70, 25), 23);    // "minable" starts with m
}

}  // namespace
}  // namespace play_test
