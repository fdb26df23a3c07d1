// The reserve and compaction through the real play loop on the fake machine: what is drawn,
// sounded and decided for each press.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "display/cga/game_cga.h"
#include "display/ega/game_ega.h"
#include "play/history.h"
#include "play/options.h"
#include "play/play.h"
#include "tests/play/play_rig.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using shell::Next;

constexpr int kEndX = 280;
constexpr int kEndY = 100;
constexpr int kUndoX = 230;
constexpr int kUndoY = 100;
constexpr int kCompactionX = 230;
constexpr int kCompactionY = 120;

// The middle of large-board cell (row, column) and of large reserve slot k.
int cell_x(int column) {
  return 8 + 16 * column + 8;
}
int cell_y(int row) {
  return 4 + 16 * row + 8;
}
int slot_x(int slot) {
  return 208 + 16 * (slot % 3) + 8;
}
int slot_y(int slot) {
  return 132 + 16 * (slot / 3) + 8;
}

// Timer divisors sent to the speaker, in order.
std::vector<int> divisors(const std::vector<std::pair<std::uint16_t, std::uint8_t>>& writes) {
  std::vector<int> out;
  for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
    if (writes[i].first == 0x42 && writes[i + 1].first == 0x42) {
      out.push_back(writes[i].second | writes[i + 1].second << 8);
      ++i;
    }
  }
  return out;
}

class Helps : public ::testing::Test {
 protected:
  const display::SheetBuffer& tiles() const { return rig_.sheets.tiles; }
  const display::SheetBuffer& panel() const { return rig_.sheets.side_panel; }

  // A training game on a large board that is empty but for the given tiles, with the options.
  void lay_out(std::uint16_t options, const std::vector<std::tuple<int, int, int>>& tiles) {
    rig_.state.set_options(
        static_cast<std::uint16_t>(play::kOptionsAtStart | options | play::kOptInProgress));
    for (int cell = 0; cell < 144; ++cell) rig_.state.set_cell(cell, 0);
    for (auto [row, column, colour] : tiles) {
      rig_.state.set_cell(cell_at(row, column), static_cast<std::uint8_t>(colour));
    }
    rig_.state.set_remaining_tiles(static_cast<std::uint16_t>(tiles.size()));
    play::clear_history(rig_.state);
    play::reset_score(rig_.state);
  }
  void set_reserve(std::initializer_list<int> colours) {
    int slot = 0;
    for (int c : colours) rig_.state.set_reserve(slot++, static_cast<std::uint8_t>(c));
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

// (5, 5) is empty between a 1 on its left and a 1 below it; slot 4 holds a 1.
TEST_F(Helps, APickedTileShowsItsMarkFollowsThePointerAndClearsWhereItIsPlaced) {
  lay_out(play::kOptReserve, {{5, 4, 1}, {6, 5, 1}, {0, 0, 3}});
  set_reserve({2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2});
  rig_.click(slot_x(4), slot_y(4));
  rig_.then(after(5), [this] { rig_.move_to(cell_x(3), cell_y(3)); });
  rig_.then(after(5), [this] { rig_.move_to(cell_x(0), cell_y(0)); });
  rig_.click(cell_x(5), cell_y(5), after(5));
  then_end([&] { return rig_.state.undo_count() == 1; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);

  EXPECT_EQ(rig_.display.sprites_at(tiles(), 224, 148), (std::vector<int>{1, 236, 237}));
  // The hover mark came and went on the empty cell (3, 3), and is not drawn on a tile.
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 56, 52), (std::vector<int>{235, 236, 235}));
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 8, 4), (std::vector<int>{3}));
  // Placed: the mark, the tile, then with its two neighbours the eight clear frames.
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 88, 84),
            (std::vector<int>{235, 236, 1, 236, 199, 200, 201, 202, 203, 204, 235}));
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 72, 84),
            (std::vector<int>{1, 236, 199, 200, 201, 202, 203, 204, 235}));
  EXPECT_EQ(rig_.state.cell(cell_at(5, 5)), 0);
  EXPECT_EQ(rig_.state.cell(cell_at(5, 4)), 0);
  EXPECT_EQ(rig_.state.cell(cell_at(6, 5)), 0);
  EXPECT_EQ(rig_.state.reserve(4), 0);
  EXPECT_EQ(rig_.state.remaining_tiles(), 1);
  EXPECT_EQ(rig_.services.pointer.hide_count(), 0);
}

TEST_F(Helps, UndoingAPlacementPutsTheTileBackInItsSlot) {
  lay_out(play::kOptReserve, {{0, 0, 3}});
  set_reserve({2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2});
  rig_.click(slot_x(4), slot_y(4));
  rig_.click(cell_x(5), cell_y(5), after(5));
  rig_.click(kUndoX, kUndoY, [&] { return rig_.state.undo_count() == 1; });
  then_end([&] { return rig_.state.undo_count() == 0; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.state.reserve(4), 1);
  EXPECT_EQ(rig_.state.cell(cell_at(5, 5)), 0);
  EXPECT_EQ(rig_.display.last_at(tiles(), 224, 148), 1);
  EXPECT_EQ(rig_.display.last_at(tiles(), 88, 84), 235);
}

TEST_F(Helps, APlacementWithTheScoreOnCostsATensBeadAndGainsItsNeighbours) {
  lay_out(play::kOptReserve | play::kOptScore, {{5, 4, 1}, {6, 5, 1}, {0, 0, 3}});
  rig_.state.set_score_tens(3);
  play::sync_gauges(rig_.state);
  set_reserve({1});
  rig_.click(slot_x(0), slot_y(0));
  rig_.click(cell_x(5), cell_y(5), after(5));
  then_end([&] { return rig_.state.undo_count() == 1; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.state.score_tens(), 2);
  EXPECT_EQ(rig_.state.score_units(), 2);
  EXPECT_EQ(rig_.display.last_at(panel(), 280, 190 - 6 * 2), 6);
  EXPECT_EQ(rig_.display.last_at(panel(), 280, 190 - 6 * 1), 4);
  EXPECT_EQ(rig_.display.last_at(panel(), 296, 190 - 6 * 1), 3);
}

TEST_F(Helps, APickTheScoreCannotPayIsRefused) {
  lay_out(play::kOptReserve | play::kOptScore, {{0, 0, 3}});
  rig_.state.set_score_units(9);
  set_reserve({1});
  rig_.click(slot_x(0), slot_y(0));
  rig_.click(cell_x(5), cell_y(5), after(5));
  then_end(after(5));
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 208, 132), std::vector<int>{1});
  EXPECT_EQ(rig_.state.reserve(0), 1);
  EXPECT_EQ(rig_.state.cell(cell_at(5, 5)), 0);
  EXPECT_EQ(rig_.state.undo_count(), 0);
}

// Held on an empty slot and dragged onto a tile, the button picks nothing until it is released;
// a press on the panel then puts a picked tile back, and the board takes no placement.
TEST_F(Helps, TheLatchHoldsUntilReleaseAndAPanelPressCancels) {
  lay_out(play::kOptReserve, {{0, 0, 3}});
  set_reserve({0, 2});
  rig_.then(nullptr, [this] {
    rig_.move_to(slot_x(0), slot_y(0));
    rig_.machine.buttons = 1;
  });
  rig_.then(after(10), [this] { rig_.move_to(slot_x(1), slot_y(1)); });
  rig_.then(after(10), [this] { rig_.machine.buttons = 0; });
  rig_.click(slot_x(1), slot_y(1), after(5));
  rig_.click(285, 120, after(5));
  rig_.click(cell_x(5), cell_y(5), after(5));
  then_end(after(5));
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 224, 132), (std::vector<int>{2, 236, 2}));
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 208, 132), std::vector<int>{237});
  EXPECT_EQ(rig_.state.reserve(1), 2);
  EXPECT_EQ(rig_.state.cell(cell_at(5, 5)), 0);
  EXPECT_EQ(rig_.state.undo_count(), 0);
  // The cancelling press did not reach the statistics button.
  EXPECT_EQ(rig_.display.sprites_at(panel(), 264, 111), std::vector<int>{55});
}

// The board of the compaction rules' example: three cycles clear 3, 2 and 2 tiles.
const std::vector<std::tuple<int, int, int>> kSevenTiles{
    {11, 0, 1}, {11, 2, 1}, {11, 3, 3}, {10, 0, 3}, {10, 2, 3}, {9, 2, 2}, {9, 1, 1}, {8, 1, 2}};

TEST_F(Helps, CompactionPressesFallsWithTheSirenClearsAndScores) {
  lay_out(play::kOptCompaction | play::kOptScore, kSevenTiles);
  rig_.state.set_score_hundreds(1);
  play::sync_gauges(rig_.state);
  rig_.click(kCompactionX, kCompactionY);
  then_end([&] { return rig_.state.compaction_count() == 1 && rig_.state.undo_count() == 1; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);

  EXPECT_EQ(rig_.display.sprites_at(panel(), 208, 111), (std::vector<int>{51, 52, 53, 54, 51}));
  EXPECT_EQ(rig_.state.cell(cell_at(11, 0)), 3);
  EXPECT_EQ(rig_.state.remaining_tiles(), 1);
  EXPECT_EQ(rig_.state.score_hundreds(), 0);
  EXPECT_EQ(rig_.state.score_units(), 1);
  EXPECT_EQ(rig_.display.last_at(panel(), 264, 190), 6);
  EXPECT_EQ(rig_.display.last_at(panel(), 296, 190), 3);
  // Column 1's 2 over 1 falls two rows, and its 2 one more in the next cycle: each step shows
  // the column from its lowest falling tile up half a cell lower (y + 8), then a cell lower,
  // with an empty cell closing its top.
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 24, 140), (std::vector<int>{2, 235, 235}));
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 24, 156), (std::vector<int>{1, 2, 235}));
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 24, 164), (std::vector<int>{235, 1, 2, 235}));
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 24, -4), (std::vector<int>{235, 235, 235}));
  // The 1 that lands in row 11 is shown there at the end of the second step, then cleared.
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 24, 180),
            (std::vector<int>{235, 1, 236, 199, 200, 201, 202, 203, 204, 235, 2, 236, 205, 206, 207,
                              208, 209, 210, 235}));
  // The siren opens each of the four cycles and alternates its two notes, one a fall step.
  std::vector<int> notes = divisors(rig_.machine.port_writes);
  std::vector<int> fall_notes;
  for (int d : notes) {
    if (d == 40000 || d == 30000) fall_notes.push_back(d);
  }
  EXPECT_EQ(fall_notes, (std::vector<int>{40000, 30000, 40000, 40000}));
  EXPECT_EQ(rig_.machine.port61 & 0x03, 0);
}

TEST_F(Helps, CompactionWithNothingToMoveDoesNothing) {
  lay_out(play::kOptCompaction | play::kOptScore, {{11, 0, 1}, {11, 1, 2}, {10, 0, 3}});
  rig_.state.set_score_hundreds(1);
  rig_.click(kCompactionX, kCompactionY);
  then_end(after(20));
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.display.sprites_at(panel(), 208, 111), std::vector<int>{51});
  EXPECT_EQ(rig_.state.score_hundreds(), 1);
  EXPECT_EQ(rig_.state.undo_count(), 0);
  EXPECT_EQ(rig_.state.compaction_count(), 0);
  EXPECT_EQ(divisors(rig_.machine.port_writes), std::vector<int>{});
}

TEST_F(Helps, CompactionOffShowsItsOffButtonAndDoesNothing) {
  lay_out(0, {{5, 0, 1}});
  rig_.click(kCompactionX, kCompactionY);
  then_end(after(20));
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_EQ(rig_.display.sprites_at(panel(), 208, 111), std::vector<int>{42});
  EXPECT_EQ(rig_.state.cell(cell_at(5, 0)), 1);
}

// The empty cell that closes a falling column sits at y -4 halfway down, clipped at row 4 in
// game-ega; game-cga cannot clip and leaves it out, drawing only the landed one at y 4.
class HalfwayTop : public Helps,
                   public ::testing::WithParamInterface<const display::ProgramDescription*> {};

TEST_P(HalfwayTop, IsDrawnOnlyByTheProgramThatClips) {
  const display::ProgramDescription& program = *GetParam();
  rig_.display.description = program;
  lay_out(play::kOptCompaction, {{9, 3, 2}});
  rig_.click(kCompactionX, kCompactionY);
  then_end([&] { return rig_.state.compaction_count() == 1; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  // Two fall steps, from row 9 to row 11.
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 56, -4),
            program.clips_transparent_draws ? (std::vector<int>{235, 235}) : std::vector<int>{});
  EXPECT_EQ(rig_.display.sprites_at(tiles(), 56, 4), (std::vector<int>{235, 235, 235}));
  EXPECT_EQ(rig_.state.cell(cell_at(11, 3)), 2);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, HalfwayTop,
                         ::testing::Values(&display::ega::kGameEga, &display::cga::kGameCga),
                         [](const auto& info) { return std::string(info.param->name + 5); });

TEST_F(Helps, UndoOfACompactionRedrawsTheBoardAndGivesBackTheHundredsBead) {
  lay_out(play::kOptCompaction | play::kOptScore, kSevenTiles);
  rig_.state.set_score_hundreds(1);
  play::sync_gauges(rig_.state);
  std::vector<std::uint8_t> before = board_of(rig_.state, 144);
  rig_.click(kCompactionX, kCompactionY);
  rig_.click(kUndoX, kUndoY, [&] { return rig_.state.compaction_count() == 1; });
  then_end([&] { return rig_.state.undo_count() == 0; });
  EXPECT_EQ(continue_game(), Next::kMainMenu);
  EXPECT_EQ(board_of(rig_.state, 144), before);
  EXPECT_EQ(rig_.state.score_hundreds(), 1);
  EXPECT_EQ(rig_.state.compaction_count(), 1);
  EXPECT_EQ(rig_.display.last_at(panel(), 264, 190), 5);
  EXPECT_EQ(rig_.display.last_at(tiles(), 24, 148), 1);
}

}  // namespace
}  // namespace play_test
