#include "play/compaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "play/history.h"
#include "play/large_squares.h"
#include "play/options.h"
#include "play/rules.h"
#include "play/score.h"
#include "play/shapes.h"
#include "play/small_squares.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::GameState;

struct Tile {
  int row;
  int column;
  int colour;
};

// A board of `side` x `side` that is empty but for the given tiles.
void lay_out(GameState& state, int side, const std::vector<Tile>& tiles) {
  for (int cell = 0; cell < side * side; ++cell) state.set_cell(cell, 0);
  for (const Tile& t : tiles) {
    state.set_cell(t.row * side + t.column, static_cast<std::uint8_t>(t.colour));
  }
}

std::vector<Tile> tiles_of(const GameState& state, int side) {
  std::vector<Tile> tiles;
  for (int cell = 0; cell < side * side; ++cell) {
    if (state.cell(cell) != 0) tiles.push_back({cell / side, cell % side, state.cell(cell)});
  }
  return tiles;
}

bool operator==(const Tile& a, const Tile& b) {
  return a.row == b.row && a.column == b.column && a.colour == b.colour;
}
void PrintTo(const Tile& t, std::ostream* os) {
  *os << "(" << t.row << "," << t.column << ")=" << t.colour;
}

constexpr std::uint16_t kCompaction = play::kOptCompaction;
constexpr std::uint16_t kScore = play::kOptScore;

// Writes down what the screen would be shown, and checks the marks the rules leave for it.
class RecordingView final : public play::CompactionView {
 public:
  RecordingView(const GameState& state, const play::Shape& shape)
      : state_(state), shape_(shape), cells_(shape.cell_count()) {}

  void pressed() override { events.push_back("pressed"); }
  void score_changed() override {
    events.push_back("score " + std::to_string(state_.score_hundreds()) +
                     std::to_string(state_.score_tens()) + std::to_string(state_.score_units()));
  }
  void fall_cycle_begins() override {
    EXPECT_EQ(first_marked_cell(state_, cells_), -1);
    events.push_back("cycle");
  }
  void tiles_fall() override {
    EXPECT_NE(first_marked_cell(state_, cells_), -1);
    events.push_back("fall");
  }
  // The list handed over names the marked cells from the last to the first, by their colour and
  // their sprite's place.
  void pairs_clear(std::span<const play::ClearedTile> listed) override {
    std::set<int> marked;
    auto tile = listed.begin();
    for (int cell = cells_ - 1; cell >= 0; --cell) {
      if ((state_.cell(cell) & play::kCellMark) == 0) continue;
      marked.insert(cell);
      ASSERT_NE(tile, listed.end()) << "cell " << cell << " is not listed";
      EXPECT_EQ(tile->colour, state_.cell(cell) & ~play::kCellMark) << "cell " << cell;
      EXPECT_EQ(tile->at.x, shape_.cell_position(cell).x) << "cell " << cell;
      EXPECT_EQ(tile->at.y, shape_.cell_position(cell).y) << "cell " << cell;
      ++tile;
    }
    EXPECT_EQ(tile, listed.end());
    cleared.push_back(marked);
    events.push_back("clear");
  }
  void settled() override {
    EXPECT_EQ(first_marked_cell(state_, cells_), -1);
    events.push_back("settled");
  }

  std::vector<std::string> events;
  std::vector<std::set<int>> cleared;

 private:
  const GameState& state_;
  const play::Shape& shape_;
  int cells_;
};

class Compaction : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.set_options(play::kOptionsAtStart | kCompaction | kScore);
    play::reset_score(state_);
    state_.set_score_hundreds(1);
    play::sync_gauges(state_);
    play::clear_history(state_);
  }

  GameState state_;
  play::LargeSquares large_;
};

struct ActsCase {
  const char* name;
  int shape;
  std::uint16_t options;
  int hundreds;
  std::vector<Tile> tiles;
  bool acts;
};

void PrintTo(const ActsCase& c, std::ostream* os) {
  *os << c.name;
}

class CompactionActs : public ::testing::TestWithParam<ActsCase> {};

TEST_P(CompactionActs, NeedsTheOptionTheHundredsBeadAndATileWithRoomBelowIt) {
  const ActsCase& c = GetParam();
  const play::SquareBoard& shape = square_board(c.shape);
  GameState state;
  state.set_options(static_cast<std::uint16_t>(play::kOptionsAtStart | c.options | c.shape));
  state.set_score_hundreds(static_cast<std::uint8_t>(c.hundreds));
  const int side = shape.side();
  // A full board of colours 1 and 2 with the given cells emptied (colour 0) or kept.
  for (int cell = 0; cell < side * side; ++cell) {
    state.set_cell(cell, static_cast<std::uint8_t>(1 + (cell / side + cell % side) % 2));
  }
  for (const Tile& t : c.tiles) {
    state.set_cell(t.row * side + t.column, static_cast<std::uint8_t>(t.colour));
  }
  play::clear_history(state);
  std::vector<std::uint8_t> before = board_of(state, side * side);
  EXPECT_EQ(play::compaction_acts(state, shape), c.acts);
  EXPECT_EQ(board_of(state, side * side), before);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, CompactionActs,
    ::testing::Values(
        ActsCase{"AGapUnderATile", 0, kCompaction, 0, {{6, 3, 0}}, true},
        ActsCase{"OptionOff", 0, 0, 0, {{6, 3, 0}}, false},
        ActsCase{"ScoreWithoutHundreds", 0, kCompaction | kScore, 0, {{6, 3, 0}}, false},
        ActsCase{"ScoreWithAHundred", 0, kCompaction | kScore, 1, {{6, 3, 0}}, true},
        ActsCase{"GapsAtTheTopOfTheirColumns",
                 0,
                 kCompaction,
                 0,
                 {{0, 3, 0}, {0, 4, 0}, {1, 4, 0}, {0, 11, 0}},
                 false},
        ActsCase{"AnEmptyColumn",
                 0,
                 kCompaction,
                 0,
                 {{0, 0, 0},
                  {1, 0, 0},
                  {2, 0, 0},
                  {3, 0, 0},
                  {4, 0, 0},
                  {5, 0, 0},
                  {6, 0, 0},
                  {7, 0, 0},
                  {8, 0, 0},
                  {9, 0, 0},
                  {10, 0, 0},
                  {11, 0, 0}},
                 false},
        ActsCase{"AGapInTheLastRow", 0, kCompaction, 0, {{11, 7, 0}}, true},
        ActsCase{"SmallGapInRow23", 1, kCompaction, 0, {{23, 20, 0}}, true},
        ActsCase{"SmallGapAtTheTop", 1, kCompaction, 0, {{0, 20, 0}, {0, 0, 0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 11: 1 _ 1 3 with 3 over the first 1, and 2 over 3 over the second; column 1 holds 2 over
// 1 in rows 8 and 9. The 1 falls between the two others (three in a row go), then the 3s meet
// (a pair), then the 2s: 3 + 2 + 2 = 7 tiles removed in three cycles, and a fourth finds the
// board still. Seven tiles gain 7 div 4 = 1 point, after the hundreds bead has been paid.
TEST_F(Compaction, FallsBringTilesTogetherCycleAfterCycle) {
  lay_out(state_, 12,
          {{11, 0, 1},
           {11, 2, 1},
           {11, 3, 3},
           {10, 0, 3},
           {10, 2, 3},
           {9, 2, 2},
           {9, 1, 1},
           {8, 1, 2}});
  ASSERT_EQ(equal_neighbours(state_), "");
  ASSERT_TRUE(play::compaction_acts(state_, large_));
  RecordingView view(state_, large_);
  play::CompactionResult result = play::compact_board(state_, large_, view);

  EXPECT_EQ(result.fall_cleared, 7);
  EXPECT_EQ(result.fall_cycles, 4);
  EXPECT_EQ(view.events,
            (std::vector<std::string>{"pressed", "score 000", "cycle", "fall", "fall", "clear",
                                      "cycle", "fall", "clear", "cycle", "fall", "clear", "cycle",
                                      "settled", "score 001"}));
  ASSERT_EQ(view.cleared.size(), 3u);
  EXPECT_EQ(view.cleared[0], (std::set<int>{cell_at(11, 0), cell_at(11, 1), cell_at(11, 2)}));
  EXPECT_EQ(view.cleared[1], (std::set<int>{cell_at(11, 2), cell_at(11, 3)}));
  EXPECT_EQ(view.cleared[2], (std::set<int>{cell_at(11, 1), cell_at(11, 2)}));
  EXPECT_EQ(tiles_of(state_, 12), (std::vector<Tile>{{11, 0, 3}}));
  EXPECT_EQ(state_.compaction_count(), 1);
  EXPECT_EQ(state_.undo_count(), 1);
  EXPECT_EQ(count_undo_points(state_), 1);
  EXPECT_EQ(state_.units_gauge_y(), 184);
  EXPECT_EQ(state_.hundreds_gauge_y(), 190);
}

// Between two tiles falling in one column lies a gap: the whole part above the lowest gap moves
// one row a step, gaps and all, so both tiles arrive and none is written over.
TEST_F(Compaction, AFallingColumnMovesWholeAndLosesNoTile) {
  lay_out(state_, 12,
          {{2, 4, 5}, {3, 4, 6}, {5, 4, 1}, {7, 4, 2}, {11, 4, 3}, {9, 8, 4}, {0, 8, 1}});
  RecordingView view(state_, large_);
  play::CompactionResult result = play::compact_board(state_, large_, view);
  EXPECT_EQ(result.fall_cleared, 0);
  EXPECT_EQ(tiles_of(state_, 12),
            (std::vector<Tile>{
                {7, 4, 5}, {8, 4, 6}, {9, 4, 1}, {10, 4, 2}, {10, 8, 1}, {11, 4, 3}, {11, 8, 4}}));
  // Column 4 settles in 3 + 1 + 1 steps, while column 8's 1 falls ten rows in the same steps.
  EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "fall"), 10);
}

TEST_F(Compaction, UndoRestoresTheWholeBoardAndTheHundredsBeadButNotTheUse) {
  lay_out(state_, 12,
          {{11, 0, 1},
           {11, 2, 1},
           {11, 3, 3},
           {10, 0, 3},
           {10, 2, 3},
           {9, 2, 2},
           {9, 1, 1},
           {8, 1, 2}});
  state_.set_score_tens(4);
  state_.set_score_units(6);
  play::sync_gauges(state_);
  std::vector<std::uint8_t> before = board_of(state_, 144);
  play::compact_board(state_, large_);
  ASSERT_EQ(state_.score_hundreds(), 0);

  play::UndoneStep undone = play::undo_step(state_, large_);
  EXPECT_EQ(undone.kind, play::UndoneStep::Kind::kSnapshot);
  EXPECT_EQ(board_of(state_, 144), before);
  EXPECT_EQ(state_.score_hundreds(), 1);
  EXPECT_EQ(state_.score_tens(), 4);
  EXPECT_EQ(state_.score_units(), 6);
  EXPECT_EQ(state_.hundreds_gauge_y(), 184);
  EXPECT_EQ(state_.compaction_count(), 1);
  EXPECT_EQ(state_.undo_count(), 0);
  EXPECT_EQ(count_undo_points(state_), 0);
}

TEST_F(Compaction, WithTheScoreOffNothingIsPaidOrGained) {
  state_.set_options(play::kOptionsAtStart | kCompaction);
  state_.set_score_hundreds(0);
  state_.set_score_units(5);
  lay_out(state_, 12, {{11, 0, 1}, {11, 2, 1}, {9, 1, 1}, {11, 5, 2}, {11, 7, 2}, {8, 6, 2}});
  play::CompactionResult result = play::compact_board(state_, large_);
  EXPECT_EQ(result.fall_cleared, 6);
  EXPECT_EQ(state_.score_units(), 5);
  EXPECT_EQ(state_.score_hundreds(), 0);
  EXPECT_EQ(state_.undo_count(), 1);
}

TEST_F(Compaction, CountsItsUsesUpTo255) {
  lay_out(state_, 12, {{5, 5, 1}});
  state_.set_compaction_count(254);
  play::compact_board(state_, large_);
  EXPECT_EQ(state_.compaction_count(), 255);
  lay_out(state_, 12, {{5, 5, 1}});
  state_.set_score_hundreds(1);
  play::compact_board(state_, large_);
  EXPECT_EQ(state_.compaction_count(), 255);
}

struct RingCase {
  const char* name;
  int shape;
  int undo_count_after;
};

void PrintTo(const RingCase& c, std::ostream* os) {
  *os << c.name;
}

class CompactionOverAFullRing : public ::testing::TestWithParam<RingCase> {};

// The snapshot is one undo point written over as many slots as it takes: 3 on the large board,
// 10 on the small one.
TEST_P(CompactionOverAFullRing, LeavesOneUndoPointForItsSlots) {
  const RingCase& c = GetParam();
  const play::SquareBoard& shape = square_board(c.shape);
  GameState state;
  state.set_options(static_cast<std::uint16_t>(play::kOptionsAtStart | kCompaction | c.shape));
  for (int slot = 0; slot < play::kHistorySlots; ++slot) {
    state.set_byte(GameState::slot_offset(slot), 0);
  }
  state.set_undo_count(100);
  state.set_history_next(static_cast<std::uint16_t>(GameState::slot_offset(95)));
  lay_out(state, shape.side(), {{3, 3, 2}, {1, 2, 4}});
  std::vector<std::uint8_t> before = board_of(state, shape.cell_count());
  play::compact_board(state, shape);
  EXPECT_EQ(state.undo_count(), c.undo_count_after);
  EXPECT_EQ(count_undo_points(state), c.undo_count_after);
  play::undo_step(state, shape);
  EXPECT_EQ(board_of(state, shape.cell_count()), before);
  EXPECT_EQ(state.history_next(), GameState::slot_offset(95));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CompactionOverAFullRing,
                         ::testing::Values(RingCase{"LargeSquares", play::kLargeSquares, 98},
                                           RingCase{"SmallSquares", play::kSmallSquares, 91}),
                         [](const auto& info) { return std::string(info.param.name); });

// The small board falls over 24 rows: column 10's two tiles fall 22 rows, the 5 meets the 5
// beside it and both go, then the 4 falls the last row.
TEST(SmallCompaction, FallsTheWholeColumnAndClearsWhatMeets) {
  play::SmallSquares shape;
  GameState state;
  state.set_options(play::kOptionsAtStart | kCompaction | play::kSmallSquares);
  play::clear_history(state);
  lay_out(state, 24, {{0, 10, 4}, {1, 10, 5}, {23, 9, 5}, {23, 11, 1}, {20, 0, 2}});
  RecordingView view(state, shape);
  play::CompactionResult result = play::compact_board(state, shape, view);
  EXPECT_EQ(result.fall_cleared, 2);
  EXPECT_EQ(result.fall_cycles, 2);
  EXPECT_EQ(std::count(view.events.begin(), view.events.end(), "fall"), 23);
  ASSERT_EQ(view.cleared.size(), 1u);
  EXPECT_EQ(view.cleared[0], (std::set<int>{23 * 24 + 9, 23 * 24 + 10}));
  EXPECT_EQ(tiles_of(state, 24), (std::vector<Tile>{{23, 0, 2}, {23, 10, 4}, {23, 11, 1}}));
}

}  // namespace
}  // namespace play_test
