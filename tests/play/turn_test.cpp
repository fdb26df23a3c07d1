#include "play/turn.h"

#include <gtest/gtest.h>

#include <ostream>

#include "play/history.h"
#include "play/large_squares.h"
#include "play/options.h"
#include "play/panel_areas.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::GameState;
using Kind = play::Turn::Kind;

constexpr int kEmptyCell = 5 * kSide + 5;
constexpr int kFullSlot = 0;
constexpr int kEmptySlot = 1;

// A press near the right edge of a cell, naming its right neighbour, and one in a reserve slot.
constexpr int kLeftEdge = 8;
constexpr int kTopEdge = 4;
constexpr int right_of(int cell) {
  return kLeftEdge + 16 * (cell % kSide) + 14;
}
constexpr int middle_of(int cell) {
  return kTopEdge + 16 * (cell / kSide) + 8;
}

// A game with `options` and an empty history whose cells 0 and 1 hold colours 1 and 2 among the
// background's 3 to 6: swapping them clears nothing and costs 2 points.
GameState game_with(std::uint16_t options) {
  GameState state;
  state.set_options(static_cast<std::uint16_t>(play::kOptionsAtStart | options));
  play::clear_history(state);
  fill_background(state);
  state.set_cell(0, 1);
  state.set_cell(1, 2);
  return state;
}

struct PressCase {
  const char* name;
  std::uint16_t options;
  // The score's hundreds; the tens and units are 0.
  int hundreds;
  play::Pick pick_before;
  int x;
  int y;
  Kind kind;
  play::Pick pick_after;
  // Whether the board changed, and whether the score paid for it.
  bool moves;
  bool paid = true;
};

void PrintTo(const PressCase& c, std::ostream* os) {
  *os << c.name;
}

class DecidePress : public ::testing::TestWithParam<PressCase> {
 protected:
  DecidePress() : state_(game_with(GetParam().options)) {
    const PressCase& c = GetParam();
    state_.set_cell(kEmptyCell, 0);
    state_.set_score_hundreds(static_cast<std::uint8_t>(c.hundreds));
    state_.set_reserve(kFullSlot, 1);
    state_.set_reserve(kEmptySlot, 0);
    state_.set_remaining_tiles(static_cast<std::uint16_t>(play::count_tiles(state_, board_).total));
  }

  play::LargeSquares board_;
  GameState state_;
};

TEST_P(DecidePress, NamesWhatThePressDidAndKeepsThePick) {
  const PressCase& c = GetParam();
  const GameState before = state_;
  play::Pick pick = c.pick_before;
  play::Turn turn = play::decide_press(state_, board_, pick, c.x, c.y);
  EXPECT_EQ(turn.kind, c.kind);
  EXPECT_EQ(turn.paid, c.paid);
  EXPECT_EQ(pick.slot, c.pick_after.slot);
  EXPECT_EQ(pick.latched, c.pick_after.latched);
  EXPECT_EQ(board_of(state_, 144) != board_of(before, 144), c.moves);
  // A move left on the board is counted; anything else leaves the count as it was.
  const int remaining =
      c.moves && turn.paid ? play::count_tiles(state_, board_).total : before.remaining_tiles();
  EXPECT_EQ(state_.remaining_tiles(), remaining);
  if (turn.kind == Kind::kPick || turn.kind == Kind::kCancelPick) {
    EXPECT_EQ(turn.slot, kFullSlot);
  }
  if (turn.kind == Kind::kSwap) {
    EXPECT_EQ(turn.move.a, 0);
    EXPECT_EQ(turn.move.b, 1);
  }
  if (turn.kind == Kind::kPlacement) {
    EXPECT_EQ(turn.placement.cell, kEmptyCell);
    EXPECT_EQ(turn.placement.slot, kFullSlot);
  }
}

constexpr std::uint16_t kHelps = play::kOptReserve | play::kOptCompaction;
constexpr play::Pick kNone{};
constexpr play::Pick kLatched{play::kNoCell, true};
constexpr play::Pick kPicked{kFullSlot, false};
constexpr play::Pick kPickedLatched{kFullSlot, true};
constexpr int kSlotX = 212;
constexpr int kSlotY = 136;
constexpr int kEmptySlotX = 228;

INSTANTIATE_TEST_SUITE_P(
    Rules, DecidePress,
    ::testing::Values(
        PressCase{"SwapsTwoTiles", kHelps, 0, kNone, right_of(0), middle_of(0), Kind::kSwap, kNone,
                  true},
        PressCase{"SwapsNothingIntoAnEmptyCell", kHelps, 0, kNone, right_of(kEmptyCell - 1),
                  middle_of(kEmptyCell), Kind::kNothing, kNone, false},
        PressCase{"LeavesAnUnpaidSwapForTheCallerToTakeBack", kHelps | play::kOptScore, 0, kNone,
                  right_of(0), middle_of(0), Kind::kSwap, kNone, true, false},
        PressCase{"PicksAReserveTile", kHelps, 0, kNone, kSlotX, kSlotY, Kind::kPick,
                  kPickedLatched, false},
        PressCase{"PicksNothingWhileLatched", kHelps, 0, kLatched, kSlotX, kSlotY, Kind::kNothing,
                  kLatched, false},
        PressCase{"LatchesOnAnEmptySlot", kHelps, 0, kNone, kEmptySlotX, kSlotY, Kind::kNothing,
                  kLatched, false},
        PressCase{"PutsThePickBackFromAnyButton", kHelps, 0, kPicked, play::panel::kEndArea.left,
                  play::panel::kEndArea.top, Kind::kCancelPick, kNone, false},
        PressCase{"KeepsThePickWhileLatched", kHelps, 0, kPickedLatched, kSlotX, kSlotY,
                  Kind::kNothing, kPickedLatched, false},
        PressCase{"PlacesIntoAnEmptyCell", kHelps, 0, kPicked, right_of(kEmptyCell),
                  middle_of(kEmptyCell), Kind::kPlacement, kNone, true},
        PressCase{"PlacesNothingOnATile", kHelps, 0, kPicked, right_of(0), middle_of(0),
                  Kind::kNothing, kPicked, false},
        PressCase{"NamesUndo", kHelps, 0, kNone, play::panel::kUndoArea.left,
                  play::panel::kUndoArea.top, Kind::kUndo, kNone, false},
        PressCase{"NamesCompaction", kHelps, 0, kNone, play::panel::kCompactionArea.right,
                  play::panel::kCompactionArea.bottom, Kind::kCompaction, kNone, false},
        PressCase{"IgnoresCompactionWhenOff", play::kOptReserve, 0, kNone,
                  play::panel::kCompactionArea.right, play::panel::kCompactionArea.bottom,
                  Kind::kNothing, kNone, false},
        PressCase{"NamesEnd", kHelps, 0, kNone, play::panel::kEndArea.right,
                  play::panel::kEndArea.bottom, Kind::kEnd, kNone, false},
        PressCase{"NamesStatistics", kHelps, 0, kNone, play::panel::kStatisticsArea.left,
                  play::panel::kStatisticsArea.top, Kind::kStatistics, kNone, false},
        PressCase{"IgnoresTheFrame", kHelps, 0, kNone, 2, 2, Kind::kNothing, kNone, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecidePressScore, PaysASwapThatTheScoreCovers) {
  play::LargeSquares board;
  GameState state = game_with(play::kOptScore);
  state.set_score_hundreds(3);
  play::Pick pick;
  play::Turn turn = play::decide_press(state, board, pick, right_of(0), middle_of(0));
  ASSERT_EQ(turn.kind, Kind::kSwap);
  EXPECT_TRUE(turn.paid);
  EXPECT_EQ(state.score_hundreds(), 2);
  EXPECT_EQ(state.score_tens(), 9);
  EXPECT_EQ(state.score_units(), 8);
  EXPECT_EQ(state.remaining_tiles(), 144);
}

// The compaction acts only when a tile can fall, and counts what is left afterwards.
TEST(PressCompaction, ActsOnlyWithRoomToFall) {
  play::LargeSquares board;
  GameState state = game_with(play::kOptCompaction);
  EXPECT_FALSE(play::press_compaction(state, board));
  EXPECT_EQ(state.compaction_count(), 0);
  state.set_cell(cell_at(11, 0), 0);
  EXPECT_TRUE(play::press_compaction(state, board));
  EXPECT_EQ(state.compaction_count(), 1);
  EXPECT_EQ(state.remaining_tiles(), play::count_tiles(state, board).total);
}

}  // namespace
}  // namespace play_test
