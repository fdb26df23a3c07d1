// The small-square board through the real play loop: the same loop as the large board with the
// desp sheet's numbers, its 8-pixel grid, its 48-slot reserve and its half-size falls.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "play/history.h"
#include "play/options.h"
#include "play/play.h"
#include "play/shapes.h"
#include "play/small_squares.h"
#include "shell/end_of_game.h"
#include "tests/play/play_rig.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using shell::Next;

constexpr int kSmall = 24;

int small_cell(int row, int column) {
  return row * kSmall + column;
}

class SmallBoard : public ::testing::Test {
 protected:
  const display::SheetBuffer& tiles() const { return rig_.sheets.tiles; }
  const display::SheetBuffer& panel() const { return rig_.sheets.side_panel; }

  void lay_out(std::uint16_t options, const std::vector<std::tuple<int, int, int>>& tiles) {
    rig_.state.set_options(static_cast<std::uint16_t>(play::kOptionsAtStart | options |
                                                      play::kOptInProgress | play::kSmallSquares));
    for (int cell = 0; cell < 576; ++cell) rig_.state.set_cell(cell, 0);
    for (auto [row, column, colour] : tiles) {
      rig_.state.set_cell(small_cell(row, column), static_cast<std::uint8_t>(colour));
    }
    rig_.state.set_remaining_tiles(static_cast<std::uint16_t>(tiles.size()));
    play::clear_history(rig_.state);
  }
  void then_end(std::function<bool()> ready = nullptr) { rig_.click(280, 100, std::move(ready)); }
  Next continue_game() { return rig_.continue_game(); }

  PlayRig rig_;
};

TEST_F(SmallBoard, ANewGameDealsAndDrawsAll576CellsOnTheEightPixelGrid) {
  rig_.state.set_options(play::kOptionsAtStart | play::kOptReserve | play::kSmallSquares |
                         play::kOptInProgress);
  then_end();
  EXPECT_EQ(rig_.new_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.state.remaining_tiles(), 576);
  EXPECT_EQ(equal_neighbours(rig_.state, kSmall), "");
  play::SmallSquares shape;
  for (int cell = 0; cell < 576; ++cell) {
    play::Point at = shape.cell_position(cell);
    ASSERT_EQ(rig_.display.last_at(tiles(), at.x, at.y), rig_.state.cell(cell)) << cell;
  }
  for (int slot = 0; slot < 48; ++slot) {
    play::Point at = shape.reserve_position(slot);
    ASSERT_NE(rig_.state.reserve(slot), 0);
    ASSERT_EQ(rig_.display.last_at(tiles(), at.x, at.y), rig_.state.reserve(slot)) << slot;
  }
  std::vector<std::vector<int>> rows = play::board_rows(rig_.state);
  ASSERT_EQ(rows.size(), 24u);
  for (int row = 0; row < 24; ++row) {
    ASSERT_EQ(rows[static_cast<std::size_t>(row)].size(), 24u);
    EXPECT_EQ(rows[static_cast<std::size_t>(row)][5], rig_.state.cell(small_cell(row, 5)));
  }
}

// (10, 10) = 1 and (10, 11) = 2 exchanged: the 1 arriving in (10, 11) meets the 1 above it.
TEST_F(SmallBoard, ASwapPlaysItsFourFramesOutAndBackThenClears) {
  lay_out(0, {{10, 10, 1}, {10, 11, 2}, {9, 11, 1}});
  rig_.click(8 + 80 + 6, 4 + 80 + 4);
  then_end([&] { return rig_.state.undo_count() == 1; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  // A (right-hand partner): colour 1's frames 7 to 10, colour 2's 26 down to 23, the plain 2.
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 88, 84),
            (std::vector<int>{1, 7, 8, 9, 10, 26, 25, 24, 23, 2}));
  // B (left-hand partner): colour 2's 27 to 30, colour 1's 14 down to 11, the 1; then cleared.
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 96, 84),
            (std::vector<int>{2, 27, 28, 29, 30, 14, 13, 12, 11, 1, 140, 103, 104, 105, 106, 107,
                              108, 139}));
  EXPECT_EQ(rig_.state.cell(small_cell(10, 10)), 2);
  EXPECT_EQ(rig_.state.cell(small_cell(10, 11)), 0);
  EXPECT_EQ(rig_.state.cell(small_cell(9, 11)), 0);
}

TEST_F(SmallBoard, AReserveTileIsPickedFromTheSixColumnGridAndPlaced) {
  lay_out(play::kOptReserve, {{0, 0, 3}});
  rig_.state.set_reserve(47, 5);
  rig_.click(255, 195);
  rig_.click(8 + 8 * 12 + 3, 4 + 8 * 12 + 3, [&] { return rig_.machine.idle_calls > 30; });
  then_end([&] { return rig_.state.undo_count() == 1; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 248, 188), (std::vector<int>{5, 140, 141}));
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 104, 100), (std::vector<int>{139, 140, 5}));
  EXPECT_EQ(rig_.state.cell(small_cell(12, 12)), 5);
  EXPECT_EQ(rig_.display.last_at(tiles(), 208, 132), 141);
}

// A tile in row 21 falls two rows: each step shows it 4 pixels lower, then 8, with the empty
// cell closing the column at y 0 halfway and at y 4 landed.
TEST_F(SmallBoard, CompactionFallsHalfASmallCellAStep) {
  lay_out(play::kOptCompaction, {{21, 3, 2}, {23, 0, 4}});
  rig_.click(230, 120);
  then_end([&] { return rig_.state.compaction_count() == 1; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  const int x = 8 + 8 * 3;
  EXPECT_EQ(rig_.display.sprites_at(tiles(), x, 4 + 8 * 21 + 4), (std::vector<int>{2, 139}));
  EXPECT_EQ(rig_.display.sprites_at(tiles(), x, 4 + 8 * 22 + 4), (std::vector<int>{2}));
  EXPECT_EQ(rig_.display.sprites_at(tiles(), x, 0), (std::vector<int>{139, 139}));
  EXPECT_EQ(rig_.display.sprites_at(tiles(), x, 4), (std::vector<int>{139, 139, 139}));
  EXPECT_EQ(rig_.state.cell(small_cell(23, 3)), 2);
  EXPECT_EQ(rig_.state.cell(small_cell(21, 3)), 0);
}

TEST_F(SmallBoard, ACompetitionGameIsSettledWithTheSmallBoardsFigures) {
  lay_out(play::kOptReserve | play::kOptCompetition, {{0, 0, 3}});
  for (int slot = 0; slot < 48; ++slot) rig_.state.set_reserve(slot, slot < 42 ? 2 : 0);
  rig_.state.set_remaining_tiles(10);
  rig_.state.set_level_pointer(7092);
  then_end();
  rig_.click(60, 44, [&] {
    return rig_.services.screen_name == std::string(shell::kCompetitionEndScreen);
  });
  EXPECT_EQ(continue_game(), Next::kNextLevel);
  EXPECT_EQ(rig_.result.game_result, -100 + 200 - 18);
}

}  // namespace
}  // namespace play_test
