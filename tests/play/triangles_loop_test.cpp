// A triangle game through the real play loop on the fake machine: the deal and its screen, the
// undo button's top row, the reserve's rows below the board's last row, the side panel from
// x 194 and a compaction's one-picture fall steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "play/hex_tri/triangles.h"
#include "play/history.h"
#include "play/options.h"
#include "play/play.h"
#include "play/score.h"
#include "shell/end_of_game.h"
#include "tests/play/play_rig.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::Triangles;
using shell::Next;

constexpr int kEndX = 280;
constexpr int kEndY = 100;

int cell(int row, int column) {
  return Triangles::cell_of(row, column);
}

class TrianglesLoop : public ::testing::Test {
 protected:
  TrianglesLoop() { rig_.state.set_options(play::kOptionsAtStart | play::kTriangles); }

  const display::SheetBuffer& tiles() const { return rig_.sheets.tiles; }
  const display::SheetBuffer& panel() const { return rig_.sheets.side_panel; }

  // A training game with the options on a board that is empty but for the given tiles.
  void lay_out(std::uint16_t options, const std::vector<std::tuple<int, int, int>>& tiles) {
    rig_.state.set_options(static_cast<std::uint16_t>(play::kOptionsAtStart | options |
                                                      play::kOptInProgress | play::kTriangles));
    for (int c = 0; c < 144; ++c) rig_.state.set_cell(c, 0);
    for (auto [row, column, colour] : tiles) {
      rig_.state.set_cell(cell(row, column), static_cast<std::uint8_t>(colour));
    }
    rig_.state.set_remaining_tiles(static_cast<std::uint16_t>(tiles.size()));
    play::clear_history(rig_.state);
    play::reset_score(rig_.state);
  }
  void then_end(std::function<bool()> ready = nullptr) {
    rig_.click(kEndX, kEndY, std::move(ready));
  }
  // Waits `idles` idle calls from the moment the step before it has run.
  std::function<bool()> after(std::uint64_t idles) {
    auto since = std::make_shared<std::uint64_t>(0);
    return [this, idles, since] {
      if (*since == 0) *since = rig_.machine.idle_calls;
      return rig_.machine.idle_calls >= *since + idles;
    };
  }
  Next continue_game() { return rig_.continue_game(); }

  PlayRig rig_;
};

TEST_F(TrianglesLoop, ANewGameDealsTheTrianglesAndDrawsThemInTheirFrameAndTheReserve) {
  rig_.state.set_options(static_cast<std::uint16_t>(rig_.state.options() | play::kOptReserve |
                                                    play::kOptClock | play::kOptInProgress));
  then_end();
  EXPECT_EQ(rig_.new_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.state.remaining_tiles(), 144);
  EXPECT_EQ(equal_neighbours(rig_.state, *play::shape_entry(play::kTriangles).board), "");
  // Six colours, the reserve only: 0:05:00.
  play::ClockDigits d = rig_.state.clock();
  EXPECT_EQ(d.minutes_units, 5);
  EXPECT_EQ(d.seconds_tens + d.seconds_units + d.minutes_tens + d.hours, 0);
  // The frame's corner, a left-pointing tile at (14, 7), a right-pointing one at (34, 7).
  EXPECT_EQ(rig_.display.last_at(tiles(), 8, 4), 123);
  EXPECT_EQ(rig_.display.last_at(tiles(), 14, 7), rig_.state.cell(cell(0, 0)) + 6);
  EXPECT_EQ(rig_.display.last_at(tiles(), 34, 7), rig_.state.cell(cell(0, 1)));
  // The cover under the slots, then slot 0 pointing left and slot 1 right.
  EXPECT_EQ(rig_.display.sprites_at(panel(), 208, 132), (std::vector<int>{1}));
  EXPECT_EQ(rig_.display.last_at(tiles(), 212, 132), rig_.state.reserve(0) + 6);
  EXPECT_EQ(rig_.display.last_at(tiles(), 232, 132), rig_.state.reserve(1));
}

// (0, 0) points left with (0, 1) beside it; a press at (32, 17) names it.
TEST_F(TrianglesLoop, TheUndoButtonsTopRowUndoesAndRedrawsEachCellInItsOrientation) {
  lay_out(0, {{0, 0, 1}, {0, 1, 2}, {5, 5, 3}});
  rig_.click(32, 17);
  rig_.click(230, 91, [&] { return rig_.state.undo_count() == 1; });
  then_end([&] { return rig_.state.undo_count() == 0; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.state.cell(cell(0, 0)), 1);
  EXPECT_EQ(rig_.state.cell(cell(0, 1)), 2);
  // Last drawn at each place: the undone tiles, 1 pointing left and 2 pointing right.
  EXPECT_EQ(rig_.display.last_at(tiles(), 14, 7), 7);
  EXPECT_EQ(rig_.display.last_at(tiles(), 34, 7), 2);
}

// Slot 8 points left at (212, 176), slot 9 right at (232, 176); their last rows are y 193 to 195,
// below the board's last band of rows.
TEST_F(TrianglesLoop, TheReservesLastRowsPickAndAPressFromX194PutsTheTileBack) {
  lay_out(play::kOptReserve, {{0, 0, 3}});
  for (int k = 0; k < 10; ++k) rig_.state.set_reserve(k, static_cast<std::uint8_t>(1 + k % 6));
  rig_.click(226, 193);
  rig_.click(196, 100, after(5));
  rig_.click(233, 195, after(5));
  // (5, 4) is empty and points right.
  rig_.click(100, 68, after(5));
  then_end([&] { return rig_.state.undo_count() == 1; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  // Slot 8: its tile pointing left, its mark mirrored 12 pixels further left, its tile again;
  // slot 9: its tile, its mark, then empty.
  std::vector<Drawn> at_slot_8;
  for (const Drawn& d : rig_.display.drawn) {
    if (d.sheet == &tiles() && d.y == 176 && (d.x == 200 || d.x == 212)) at_slot_8.push_back(d);
  }
  ASSERT_EQ(at_slot_8.size(), 3u);
  EXPECT_EQ(at_slot_8[0].sprite, 3 + 6);
  EXPECT_EQ(at_slot_8[1].sprite, 122);
  EXPECT_TRUE(at_slot_8[1].mirrored);
  EXPECT_EQ(at_slot_8[1].x, 200);
  EXPECT_EQ(at_slot_8[2].sprite, 3 + 6);
  EXPECT_EQ(at_slot_8[2].x, 212);
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 232, 176), (std::vector<int>{4, 122, 126}));
  EXPECT_EQ(rig_.state.reserve(8), 3);
  EXPECT_EQ(rig_.state.reserve(9), 0);
  EXPECT_EQ(rig_.state.cell(cell(5, 4)), 4);
  play::UndoEntry slot_entry = rig_.state.undo_entry(0, 1);
  EXPECT_EQ(slot_entry.cell_offset, play::offset::kReserve + 9);
  EXPECT_EQ(slot_entry.content, 4 | play::kOrientRight);
}

// Column 1 from the bottom: 1, a gap, 1, 3; (15, 2) holds a 3.
TEST_F(TrianglesLoop, ACompactionDrawsEachFallStepOnceAtTheStartOfItsTick) {
  lay_out(play::kOptCompaction, {{15, 1, 1}, {13, 1, 1}, {12, 1, 3}, {15, 2, 3}});
  std::vector<std::uint32_t> fall_ticks;
  std::size_t seen = 0;
  rig_.machine.on_idle = [&] {
    for (; seen < rig_.display.drawn.size(); ++seen) {
      const Drawn& d = rig_.display.drawn[seen];
      // The empty cell that closes column 1 at row 0, which points right: once a fall step.
      if (d.sheet == &tiles() && d.sprite == 121 && d.x == 34 && d.y == 7) {
        fall_ticks.push_back(rig_.machine.tick_count());
      }
    }
  };
  rig_.click(230, 120);
  // The emptied board earns "bravo"; its menu button leaves.
  rig_.click(60, 44,
             [&] { return rig_.services.screen_name == std::string(shell::kEndOfGameScreen); });
  EXPECT_EQ(continue_game(), Next::kBackToMenu);
  // The first cycle's step, then the two steps that bring the 3 down, one tick apart.
  ASSERT_EQ(fall_ticks.size(), 4u) << "the board's drawing, then three fall steps";
  EXPECT_EQ(fall_ticks[3] - fall_ticks[2], 1u);
  EXPECT_EQ(play::count_tiles(rig_.state, *play::shape_entry(play::kTriangles).board).total, 0);
}

}  // namespace
}  // namespace play_test
