#include "play/history.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "play/large_squares.h"
#include "play/options.h"
#include "play/random.h"
#include "play/rules.h"
#include "play/score.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::GameState;
using Kind = play::UndoneStep::Kind;

class History : public ::testing::Test {
 protected:
  void SetUp() override {
    play::Random random;
    random.set_seed(4321);
    state_.set_options(play::kOptionsAtStart | play::kOptScore);
    play::deal_new_game(state_, shape_, random);
    state_.set_score_hundreds(5);
    play::sync_gauges(state_);
    moves_.set_seed(77);
  }

  // Any swap of two neighbouring tiles, scored.
  void random_move() {
    for (;;) {
      int cell = moves_.next() * 24 + moves_.next() * 4 + moves_.next() % 4;
      play::Neighbours n = shape_.match_neighbours(cell);
      int partner = *(n.begin() + moves_.next() % n.size());
      if (state_.cell(cell) == 0 || state_.cell(partner) == 0) continue;
      play::SwapMove move = play::swap_tiles(state_, shape_, cell, partner);
      ASSERT_TRUE(play::score_points(state_, move.points()));
      return;
    }
  }

  struct Seen {
    std::vector<std::uint8_t> board;
    int units, tens, hundreds;
  };
  Seen seen() const {
    return {board_of(state_, 144), state_.score_units(), state_.score_tens(),
            state_.score_hundreds()};
  }
  void expect_seen(const Seen& s) const {
    EXPECT_EQ(board_of(state_, 144), s.board);
    EXPECT_EQ(state_.score_units(), s.units);
    EXPECT_EQ(state_.score_tens(), s.tens);
    EXPECT_EQ(state_.score_hundreds(), s.hundreds);
    EXPECT_EQ(state_.units_gauge_y(), 190 - 6 * s.units);
    EXPECT_EQ(state_.tens_gauge_y(), 190 - 6 * s.tens);
    EXPECT_EQ(state_.hundreds_gauge_y(), 190 - 6 * s.hundreds);
  }

  GameState state_;
  play::LargeSquares shape_;
  play::Random moves_;
};

TEST_F(History, EachUndoReturnsToTheStateBeforeThatMove) {
  std::vector<Seen> before;
  for (int i = 0; i < 30; ++i) {
    before.push_back(seen());
    random_move();
    ASSERT_EQ(state_.undo_count(), i + 1);
  }
  for (int i = 29; i >= 0; --i) {
    ASSERT_EQ(play::undo_step(state_, shape_).kind, Kind::kMove);
    expect_seen(before[static_cast<std::size_t>(i)]);
    ASSERT_EQ(state_.undo_count(), i);
    ASSERT_EQ(count_undo_points(state_), i);
  }
}

TEST_F(History, OneHundredAndOneMovesThenOneHundredUndosGoBackToTheFirstMove) {
  random_move();
  Seen after_first = seen();
  for (int i = 0; i < 100; ++i) random_move();
  EXPECT_EQ(state_.undo_count(), 100);
  EXPECT_EQ(state_.history_next(), GameState::slot_offset(1));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(play::undo_step(state_, shape_).kind, Kind::kMove);
  expect_seen(after_first);
  EXPECT_EQ(state_.undo_count(), 0);
  EXPECT_EQ(count_undo_points(state_), 0);

  EXPECT_EQ(play::undo_step(state_, shape_).kind, Kind::kNothing);
  expect_seen(after_first);
}

TEST_F(History, UndoLeavesTheTileCountTheClockAndOtherSlotsAlone) {
  random_move();
  random_move();
  state_.set_remaining_tiles(99);
  state_.set_compaction_count(3);
  state_.set_clock({.hours = 0, .hours_tens = 0, .minutes_tens = 2, .minutes_units = 1});
  std::vector<std::uint8_t> ring_before(state_.bytes().begin() + play::offset::kHistoryRing,
                                        state_.bytes().begin() + play::offset::kHistoryNext);
  play::undo_step(state_, shape_);
  EXPECT_EQ(state_.remaining_tiles(), 99);
  EXPECT_EQ(state_.compaction_count(), 3);
  EXPECT_EQ(state_.clock().minutes_tens, 2);
  // Only byte 0 of the undone slot changed: it is no longer an undo point.
  ring_before[play::kSlotSize] |= play::kNotUndoPoint;
  std::vector<std::uint8_t> ring_after(state_.bytes().begin() + play::offset::kHistoryRing,
                                       state_.bytes().begin() + play::offset::kHistoryNext);
  EXPECT_EQ(ring_after, ring_before);
}

TEST_F(History, AMoveAfterAnUndoReusesTheUndoneSlot) {
  random_move();
  random_move();
  play::undo_step(state_, shape_);
  random_move();
  EXPECT_EQ(state_.undo_count(), 2);
  EXPECT_EQ(state_.history_next(), GameState::slot_offset(2));
  EXPECT_EQ(count_undo_points(state_), 2);
}

struct SnapshotCase {
  const char* name;
  int shape;
  int first_slot;
  int slots;
  int undo_count_over_a_full_ring;
};

void PrintTo(const SnapshotCase& c, std::ostream* os) {
  *os << c.name;
}

class Snapshot : public ::testing::TestWithParam<SnapshotCase> {};

// The snapshot takes one slot per 60 cells; over a ring full of undo points it is one new undo
// point replacing as many as it covers.
TEST_P(Snapshot, IsOneUndoPointThatRestoresTheWholeBoard) {
  const SnapshotCase& c = GetParam();
  NumbersOnlyShape shape(c.shape);
  const int cells = shape.cell_count();
  GameState state;
  for (int slot = 0; slot < play::kHistorySlots; ++slot) {
    state.set_byte(GameState::slot_offset(slot), 0);
  }
  state.set_undo_count(100);
  state.set_history_next(static_cast<std::uint16_t>(GameState::slot_offset(c.first_slot)));
  for (int cell = 0; cell < cells; ++cell) {
    state.set_cell(cell, static_cast<std::uint8_t>(cell % 7));
  }
  state.set_score_units(1);
  state.set_score_tens(2);
  state.set_score_hundreds(3);
  std::vector<std::uint8_t> board = board_of(state, cells);

  play::write_snapshot(state, shape);
  EXPECT_EQ(state.undo_count(), c.undo_count_over_a_full_ring);
  EXPECT_EQ(count_undo_points(state), c.undo_count_over_a_full_ring);
  int after = (c.first_slot + c.slots) % play::kHistorySlots;
  EXPECT_EQ(state.history_next(), GameState::slot_offset(after));

  for (int cell = 0; cell < cells; ++cell) state.set_cell(cell, 0);
  state.set_score_hundreds(2);
  play::UndoneStep undone = play::undo_step(state, shape);
  EXPECT_EQ(undone.kind, Kind::kSnapshot);
  EXPECT_EQ(board_of(state, cells), board);
  EXPECT_EQ(state.score_units(), 1);
  EXPECT_EQ(state.score_tens(), 2);
  EXPECT_EQ(state.score_hundreds(), 3);
  EXPECT_EQ(state.history_next(), GameState::slot_offset(c.first_slot));
  EXPECT_EQ(state.byte(GameState::slot_offset(c.first_slot)), play::kNotUndoPoint);
  EXPECT_EQ(state.undo_count(), c.undo_count_over_a_full_ring - 1);
  EXPECT_EQ(count_undo_points(state), c.undo_count_over_a_full_ring - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Snapshot,
    ::testing::Values(SnapshotCase{"LargeSquares", play::kLargeSquares, 10, 3, 98},
                      SnapshotCase{"LargeSquaresAcrossTheEnd", play::kLargeSquares, 98, 3, 98},
                      SnapshotCase{"SmallSquares", play::kSmallSquares, 0, 10, 91},
                      SnapshotCase{"SmallSquaresAcrossTheEnd", play::kSmallSquares, 95, 10, 91},
                      SnapshotCase{"Hexagons", play::kHexagons, 99, 2, 99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SnapshotLayout, LargeSquaresFillTwoSlotsAndTwentyFourBytes) {
  play::LargeSquares shape;
  GameState state;
  play::clear_history(state);
  for (int cell = 0; cell < 144; ++cell)
    state.set_cell(cell, static_cast<std::uint8_t>(1 + cell % 6));
  state.set_score_units(7);
  play::write_snapshot(state, shape);
  EXPECT_EQ(state.byte(GameState::slot_offset(0)), 1);
  EXPECT_EQ(state.byte(GameState::slot_offset(0) + 59), state.cell(59));
  EXPECT_EQ(state.byte(GameState::slot_offset(1)), state.cell(60) | play::kNotUndoPoint);
  EXPECT_EQ(state.byte(GameState::slot_offset(1) + 59), state.cell(119));
  EXPECT_EQ(state.byte(GameState::slot_offset(2)), state.cell(120) | play::kNotUndoPoint);
  EXPECT_EQ(state.byte(GameState::slot_offset(2) + 23), state.cell(143));
  EXPECT_EQ(state.byte(GameState::slot_offset(2) + 57), 7);
  EXPECT_EQ(state.undo_count(), 1);
}

TEST(DamagedHistory, EntriesNamingAnythingButCellsAndReserveSlotsAreNotReplayed) {
  play::LargeSquares shape;
  GameState state;
  play::clear_history(state);
  play::RecordWriter record(state);
  record.append({8, 4, 0, 5});
  record.append({0, 0, static_cast<std::uint16_t>(play::offset::kHistoryNext), 0x7F});
  record.append({208, 132, static_cast<std::uint16_t>(play::offset::kReserve + 11), 4});
  record.append({0, 0, static_cast<std::uint16_t>(play::offset::kReserve + 12), 4});
  record.append({0, 0, 144, 2});
  record.close(3);
  play::UndoneStep undone = play::undo_step(state, shape);
  EXPECT_EQ(undone.entry_count, 2);
  EXPECT_EQ(state.cell(0), 5);
  EXPECT_EQ(state.reserve(11), 4);
  EXPECT_EQ(state.reserve(12), 0);
  EXPECT_EQ(state.cell(144), 0);
  EXPECT_EQ(state.history_next(), play::offset::kHistoryRing);
}

TEST(DamagedHistory, AHistoryPointerOffTheSlotsIsTakenAsTheFirstSlot) {
  GameState state;
  play::clear_history(state);
  for (std::uint16_t next : {0, 0x0251, 0x19C0, 0xFFFF}) {
    state.set_history_next(next);
    EXPECT_EQ(play::next_slot(state), 0) << next;
  }
  state.set_history_next(static_cast<std::uint16_t>(GameState::slot_offset(99)));
  EXPECT_EQ(play::next_slot(state), 99);
}

}  // namespace
}  // namespace play_test
