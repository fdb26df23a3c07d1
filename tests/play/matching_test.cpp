#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "play/history.h"
#include "play/large_squares.h"
#include "play/rules.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::GameState;

struct Placed {
  int row;
  int column;
  int colour;
};

struct SwapCase {
  const char* name;
  std::vector<Placed> placed;
  Placed a;  // the clicked cell
  Placed b;  // its partner
  std::set<int> cleared;
  int points;
};

void PrintTo(const SwapCase& c, std::ostream* os) {
  *os << c.name;
}

class Swap : public ::testing::TestWithParam<SwapCase> {
 protected:
  GameState state_;
  play::LargeSquares shape_;

  void SetUp() override {
    const SwapCase& c = GetParam();
    fill_background(state_);
    for (const Placed& p : c.placed) {
      state_.set_cell(cell_at(p.row, p.column), static_cast<std::uint8_t>(p.colour));
    }
    state_.set_cell(cell_at(c.a.row, c.a.column), static_cast<std::uint8_t>(c.a.colour));
    state_.set_cell(cell_at(c.b.row, c.b.column), static_cast<std::uint8_t>(c.b.colour));
    play::clear_history(state_);
  }
  int a() const { return cell_at(GetParam().a.row, GetParam().a.column); }
  int b() const { return cell_at(GetParam().b.row, GetParam().b.column); }
};

TEST_P(Swap, ClearsEqualNeighboursOfEachMovedTileWithIt) {
  const SwapCase& c = GetParam();
  std::vector<std::uint8_t> before = board_of(state_, 144);
  play::SwapMove move = play::swap_tiles(state_, shape_, a(), b());

  EXPECT_EQ(move.points(), c.points);
  EXPECT_EQ(move.cleared.size(), static_cast<int>(c.cleared.size()));
  for (int cell = 0; cell < 144; ++cell) {
    std::uint8_t expected = before[static_cast<std::size_t>(cell)];
    if (cell == a()) expected = before[static_cast<std::size_t>(b())];
    if (cell == b()) expected = before[static_cast<std::size_t>(a())];
    if (c.cleared.count(cell) != 0) expected = 0;
    EXPECT_EQ(state_.cell(cell), expected) << "cell " << cell;
  }
  EXPECT_EQ(move.a_colour, c.a.colour);
  EXPECT_EQ(move.b_colour, c.b.colour);
  EXPECT_EQ(equal_neighbours(state_), "");
}

TEST_P(Swap, IsOneUndoPointThatUndoTakesBackWholly) {
  std::vector<std::uint8_t> before = board_of(state_, 144);
  play::SwapMove move = play::swap_tiles(state_, shape_, a(), b());
  EXPECT_EQ(state_.byte(GameState::slot_offset(0)), move.cleared_neighbours);
  EXPECT_EQ(state_.undo_count(), 1);
  EXPECT_EQ(state_.history_next(), GameState::slot_offset(1));
  EXPECT_EQ(state_.byte(GameState::slot_offset(1)), play::kNotUndoPoint);

  play::UndoneStep undone = play::undo_step(state_, shape_);
  EXPECT_EQ(undone.kind, play::UndoneStep::Kind::kMove);
  EXPECT_EQ(undone.entry_count, move.cleared_neighbours + 2);
  EXPECT_EQ(board_of(state_, 144), before);
  EXPECT_EQ(state_.undo_count(), 0);
}

// Colours 1 and 2 only in the placed cells; the rest of the board holds 3 to 6.
INSTANTIATE_TEST_SUITE_P(
    Positions, Swap,
    ::testing::Values(
        SwapCase{"NothingFormed", {}, {5, 5, 1}, {5, 6, 2}, {}, -2},
        SwapCase{"APair", {{4, 5, 2}}, {5, 5, 1}, {5, 6, 2}, {cell_at(4, 5), cell_at(5, 5)}, 0},
        SwapCase{"ACornerTouchStays",
                 {{4, 5, 2}, {6, 4, 2}},
                 {5, 5, 1},
                 {5, 6, 2},
                 {cell_at(4, 5), cell_at(5, 5)},
                 0},
        SwapCase{"ThreeNeighboursOfA",
                 {{4, 5, 2}, {6, 5, 2}, {5, 4, 2}},
                 {5, 5, 1},
                 {5, 6, 2},
                 {cell_at(4, 5), cell_at(6, 5), cell_at(5, 4), cell_at(5, 5)},
                 2},
        SwapCase{"EightTiles",
                 {{4, 5, 2}, {6, 5, 2}, {5, 4, 2}, {4, 6, 1}, {5, 7, 1}, {6, 6, 1}},
                 {5, 5, 1},
                 {5, 6, 2},
                 {cell_at(4, 5), cell_at(6, 5), cell_at(5, 4), cell_at(5, 5), cell_at(4, 6),
                  cell_at(5, 7), cell_at(6, 6), cell_at(5, 6)},
                 6},
        SwapCase{"BothTilesOfAnUpwardSwap",
                 {{4, 5, 1}, {7, 5, 2}},
                 {6, 5, 1},
                 {5, 5, 2},
                 {cell_at(4, 5), cell_at(5, 5), cell_at(7, 5), cell_at(6, 5)},
                 2},
        SwapCase{
            "InTheCorner", {{1, 0, 2}}, {0, 0, 1}, {0, 1, 2}, {cell_at(1, 0), cell_at(0, 0)}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwapRecord, HoldsEntriesInReplayOrderAndTheClearListInMatchOrder) {
  GameState state;
  fill_background(state);
  for (auto [row, column, colour] : std::vector<Placed>{{4, 5, 2},
                                                        {6, 5, 2},
                                                        {5, 4, 2},
                                                        {4, 6, 1},
                                                        {5, 7, 1},
                                                        {6, 6, 1},
                                                        {5, 5, 1},
                                                        {5, 6, 2}}) {
    state.set_cell(cell_at(row, column), static_cast<std::uint8_t>(colour));
  }
  state.set_score_units(3);
  state.set_score_tens(4);
  state.set_score_hundreds(5);
  play::clear_history(state);
  play::LargeSquares shape;
  play::SwapMove move = play::swap_tiles(state, shape, cell_at(5, 5), cell_at(5, 6));

  // Around A (up, right, down, left), A with its old colour, then around B, B.
  const std::vector<std::pair<int, int>> entries{
      {cell_at(4, 5), 2}, {cell_at(6, 5), 2}, {cell_at(5, 4), 2}, {cell_at(5, 5), 1},
      {cell_at(4, 6), 1}, {cell_at(5, 7), 1}, {cell_at(6, 6), 1}, {cell_at(5, 6), 2}};
  for (int i = 0; i < 8; ++i) {
    play::UndoEntry e = state.undo_entry(0, i);
    auto [cell, content] = entries[static_cast<std::size_t>(i)];
    EXPECT_EQ(e.cell_offset, cell) << "entry " << i;
    EXPECT_EQ(e.content, content) << "entry " << i;
    EXPECT_EQ(e.x, shape.cell_position(cell).x) << "entry " << i;
    EXPECT_EQ(e.y, shape.cell_position(cell).y) << "entry " << i;
  }
  std::size_t slot = GameState::slot_offset(0);
  EXPECT_EQ(state.byte(slot), 6);
  EXPECT_EQ(state.byte(slot + 57), 3);
  EXPECT_EQ(state.byte(slot + 58), 4);
  EXPECT_EQ(state.byte(slot + 59), 5);

  // The moved tiles go with their neighbours, each in the colour it received.
  const std::vector<std::pair<int, int>> cleared{
      {cell_at(4, 5), 2}, {cell_at(6, 5), 2}, {cell_at(5, 4), 2}, {cell_at(5, 5), 2},
      {cell_at(4, 6), 1}, {cell_at(5, 7), 1}, {cell_at(6, 6), 1}, {cell_at(5, 6), 1}};
  ASSERT_EQ(move.cleared.size(), 8);
  int i = 0;
  for (const play::ClearedTile& tile : move.cleared) {
    auto [cell, colour] = cleared[static_cast<std::size_t>(i++)];
    EXPECT_EQ(tile.colour, colour) << "tile " << i;
    EXPECT_EQ(tile.at.x, shape.cell_position(cell).x) << "tile " << i;
    EXPECT_EQ(tile.at.y, shape.cell_position(cell).y) << "tile " << i;
  }
}

// A loaded board may break the rule of no equal neighbours. The swap must still stay inside
// its one slot and must not take empty cells for matches once its own tile is gone.
TEST(SwapRecord, ADamagedBoardStaysInsideItsSlot) {
  GameState state;
  fill_background(state);
  for (auto [row, column] :
       std::vector<std::pair<int, int>>{{4, 5}, {6, 5}, {5, 4}, {5, 5}, {5, 6}}) {
    state.set_cell(cell_at(row, column), 1);
  }
  play::clear_history(state);
  std::vector<std::uint8_t> before = board_of(state, 144);
  play::LargeSquares shape;
  play::SwapMove move = play::swap_tiles(state, shape, cell_at(5, 5), cell_at(5, 6));
  EXPECT_EQ(move.cleared_neighbours, 4);
  EXPECT_EQ(move.cleared_centres, 1);
  EXPECT_EQ(state.byte(GameState::slot_offset(1)), play::kNotUndoPoint);
  play::undo_step(state, shape);
  EXPECT_EQ(board_of(state, 144), before);
}

TEST(RecordWriter, RefusesANinthEntry) {
  GameState state;
  play::clear_history(state);
  play::RecordWriter record(state);
  for (int i = 0; i < play::kEntriesPerSlot; ++i) {
    EXPECT_TRUE(record.append({1, 2, 3, 4})) << "entry " << i;
  }
  EXPECT_FALSE(record.append({9, 9, 9, 9}));
  EXPECT_EQ(state.byte(GameState::slot_offset(1)), play::kNotUndoPoint);
}

}  // namespace
}  // namespace play_test
