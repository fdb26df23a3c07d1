// Thousands of random presses on the board and the side panel (undo, compaction, the reserve),
// decided by the rules alone on the square, triangle and hexagon boards, with every invariant
// checked after each one and every undo compared with a model of the history.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "play/compaction.h"
#include "play/history.h"
#include "play/large_squares.h"
#include "play/options.h"
#include "play/random.h"
#include "play/record_check.h"
#include "play/rules.h"
#include "play/score.h"
#include "play/shapes.h"
#include "play/small_squares.h"
#include "play/turn.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::GameState;

struct Picture {
  std::vector<std::uint8_t> board;
  std::vector<std::uint8_t> reserve;
  int units, tens, hundreds;
  bool operator==(const Picture&) const = default;
};

struct SoakCase {
  const char* name;
  int shape;
  std::uint16_t options;
  int presses;
};

void PrintTo(const SoakCase& c, std::ostream* os) {
  *os << c.name;
}

class RulesSoak : public ::testing::TestWithParam<SoakCase> {
 protected:
  RulesSoak() : shape_(*play::shape_entry(GetParam().shape).board) {}

  int cells() const { return shape_.cell_count(); }

  Picture picture() const {
    std::vector<std::uint8_t> reserve;
    for (int slot = 0; slot < shape_.traits().reserve_slots; ++slot) {
      reserve.push_back(state_.reserve(slot));
    }
    return {board_of(state_, cells()), reserve, state_.score_units(), state_.score_tens(),
            state_.score_hundreds()};
  }

  void deal() {
    const int fewest = shape_.traits().fewest_colours;
    state_.set_colour_count(static_cast<std::uint8_t>(fewest + input_.next() % (7 - fewest)));
    std::uint16_t options =
        static_cast<std::uint16_t>(play::kOptSound | GetParam().options | GetParam().shape);
    int enabled = 0;
    for (int c = 1; enabled < state_.colour_count(); c = c % 6 + 1) {
      if ((options & play::opt_colour(c)) == 0 && input_.next() < 2) {
        options |= play::opt_colour(c);
        ++enabled;
      }
    }
    state_.set_options(options);
    play::Random dealer;
    dealer.set_seed(static_cast<std::uint16_t>(input_.next() * 10000 + deals_++));
    play::deal_new_game(state_, shape_, dealer);
    // Random play seldom earns the beads the helps cost, so each game starts with some.
    if (state_.option(play::kOptScore) && input_.next() < 3) {
      state_.set_score_hundreds(static_cast<std::uint8_t>(input_.next() * 2));
      state_.set_score_tens(static_cast<std::uint8_t>(input_.next()));
      play::sync_gauges(state_);
    }
    model_.clear();
    pick_ = {};
  }

  // The move just recorded names only cells and reserve slots of this board, each at its place.
  void check_newest_record(int entries) {
    int slot = (play::next_slot(state_) + play::kHistorySlots - 1) % play::kHistorySlots;
    for (int i = 0; i < entries; ++i) {
      play::UndoEntry e = state_.undo_entry(slot, i);
      play::Point at;
      if (e.cell_offset < play::offset::kBoard + static_cast<std::size_t>(cells())) {
        at = shape_.cell_position(static_cast<int>(e.cell_offset - play::offset::kBoard));
      } else {
        int k = static_cast<int>(e.cell_offset) - static_cast<int>(play::offset::kReserve);
        ASSERT_GE(k, 0) << "entry " << i;
        ASSERT_LT(k, shape_.traits().reserve_slots) << "entry " << i;
        at = shape_.reserve_position(k);
      }
      ASSERT_EQ(e.x, at.x) << "entry " << i;
      ASSERT_EQ(e.y, at.y) << "entry " << i;
      ASSERT_EQ(e.content & 0x80, shape_.entry_tag(e.cell_offset)) << "entry " << i;
      ASSERT_LE(e.content & 0x7F, 6) << "entry " << i;
    }
  }

  // A record or snapshot written over the oldest undo points takes them out of reach.
  void record(const Picture& before) {
    model_.push_back(before);
    while (model_.size() > state_.undo_count()) model_.pop_front();
  }

  // One pass of a press at (x, y), decided as the play loop decides it. `first` is the first pass
  // of the press: a held button keeps the reserve's latch.
  void press(int x, int y, bool first) {
    if (first) play::release_pick(pick_);
    const Picture before = picture();
    const int tiles = play::count_tiles(state_, shape_).total;
    play::Turn turn = play::decide_press(state_, shape_, pick_, x, y);
    switch (turn.kind) {
      case play::Turn::Kind::kPlacement:
        check_newest_record(turn.placement.cleared.size() + 2);
        if (HasFatalFailure()) return;
        ++placements_;
        record(before);
        break;
      case play::Turn::Kind::kUndo: {
        bool had = state_.undo_count() != 0;
        play::undo_step(state_, shape_);
        if (had) {
          ASSERT_FALSE(model_.empty());
          ASSERT_EQ(picture(), model_.back());
          model_.pop_back();
        }
        ++undos_;
        break;
      }
      case play::Turn::Kind::kCompaction: {
        std::optional<play::CompactionResult> result = play::press_compaction(state_, shape_);
        if (!result) return;
        ASSERT_EQ(play::count_tiles(state_, shape_).total + result->fall_cleared, tiles);
        ASSERT_FALSE(shape_.has_room_to_fall(state_));
        ++compactions_;
        record(before);
        break;
      }
      case play::Turn::Kind::kSwap:
        check_newest_record(turn.move.cleared_neighbours + 2);
        if (HasFatalFailure()) return;
        ++moves_;
        if (!turn.paid) {
          play::undo_step(state_, shape_);
          ASSERT_EQ(picture(), before) << "a move the score cannot pay is taken back";
          ++take_backs_;
          // Its record still took the slot of the oldest undo point when the ring was full.
          while (model_.size() > state_.undo_count()) model_.pop_front();
          return;
        }
        record(before);
        break;
      default:
        return;
    }
    if (turn.kind != play::Turn::Kind::kUndo) {
      ASSERT_EQ(state_.remaining_tiles(), play::count_tiles(state_, shape_).total);
    }
  }

  void check_invariants() {
    ASSERT_EQ(equal_neighbours(state_, shape_), "");
    // A game saved at this point loads again.
    ASSERT_EQ(play::check_record(state_.bytes(), display::ProgramId::kEga).problem, "");
    ASSERT_EQ(first_marked_cell(state_, cells()), -1);
    ASSERT_EQ(state_.undo_count(), count_undo_points(state_));
    ASSERT_EQ(static_cast<std::size_t>(state_.undo_count()), model_.size());
    ASSERT_EQ(state_.history_next(), GameState::slot_offset(play::next_slot(state_)));
    ASSERT_LE(state_.score_units(), 9);
    ASSERT_LE(state_.score_tens(), 9);
    ASSERT_LE(state_.score_hundreds(), 10);
    if (state_.option(play::kOptScore)) {
      ASSERT_EQ(state_.units_gauge_y(), 190 - 6 * state_.score_units());
      ASSERT_EQ(state_.tens_gauge_y(), 190 - 6 * state_.score_tens());
      ASSERT_EQ(state_.hundreds_gauge_y(), 190 - 6 * state_.score_hundreds());
    }
    for (int cell = 0; cell < cells(); ++cell) ASSERT_LE(state_.cell(cell), 6);
    for (int slot = 0; slot < shape_.traits().reserve_slots; ++slot) {
      ASSERT_LE(state_.reserve(slot), 6);
    }
    check_newest_record();
  }

  // The newest move record replays only this shape's cells and reserve slots, each at its place.
  // (The newest slot of a snapshot is its last, which is no undo point.)
  void check_newest_record() {
    int newest = (play::next_slot(state_) + play::kHistorySlots - 1) % play::kHistorySlots;
    if (!play::is_undo_point(state_, newest)) return;
    std::uint8_t extra = state_.byte(GameState::slot_offset(newest));
    ASSERT_LE(extra + 2, play::kEntriesPerSlot);
    check_newest_record(extra + 2);
  }

  GameState state_;
  const play::Shape& shape_;
  play::Random input_;
  std::deque<Picture> model_;
  play::Pick pick_;
  int deals_ = 0;
  int moves_ = 0;
  int undos_ = 0;
  int take_backs_ = 0;
  int placements_ = 0;
  int compactions_ = 0;
};

constexpr int kPressesPerGame = 2000;

TEST_P(RulesSoak, KeepsEveryInvariantPressAfterPress) {
  const SoakCase& c = GetParam();
  input_.set_seed(static_cast<std::uint16_t>(c.options + 7 * c.shape));
  deal();
  for (int press_number = 0; press_number < c.presses; ++press_number) {
    // Mostly the board, often the side panel's undo, compaction and reserve, now and then
    // anywhere.
    int where = input_.next();
    int x = 0;
    int y = 0;
    if (where < 4) {
      x = 8 + (input_.next() * 37 + input_.next() * 6 + input_.next()) % 192;
      y = 4 + (input_.next() * 37 + input_.next() * 6 + input_.next()) % 192;
    } else if (where == 4) {
      // Undo, compaction or the reserve, a third each.
      static constexpr int kTop[3] = {91, 111, 132};
      static constexpr int kHeight[3] = {19, 19, 64};
      int area = input_.next() / 2;
      x = 208 + (input_.next() * 8 + input_.next()) % 48;
      y = kTop[area] + (input_.next() * 37 + input_.next() * 6 + input_.next()) % kHeight[area];
    } else {
      x = (input_.next() * 60 + input_.next() * 10 + input_.next()) % 320;
      y = (input_.next() * 37 + input_.next() * 6 + input_.next()) % 200;
    }
    // A held button acts again on every pass at the same place.
    int passes = 1 + input_.next() % 3;
    for (int pass = 0; pass < passes; ++pass) {
      press(x, y, pass == 0);
      check_invariants();
      if (HasFatalFailure()) {
        FAIL() << "press " << press_number << " at " << x << "," << y;
      }
    }
    // A new game when the board is cleared, and now and then anyway: random play leaves a board
    // sparse long before it is empty.
    if (state_.remaining_tiles() == 0 || press_number % kPressesPerGame == kPressesPerGame - 1) {
      deal();
    }
  }
  RecordProperty("moves", moves_);
  RecordProperty("placements", placements_);
  RecordProperty("compactions", compactions_);
  EXPECT_GT(moves_, c.presses / 20);
  EXPECT_GT(undos_, c.presses / 20);
  if (state_.option(play::kOptScore)) {
    EXPECT_GT(take_backs_, 0);
  }
  if (state_.option(play::kOptReserve)) {
    EXPECT_GT(placements_, 100);
  }
  if (state_.option(play::kOptCompaction)) {
    EXPECT_GT(compactions_, 100);
  }
}

constexpr std::uint16_t kHelps = play::kOptReserve | play::kOptCompaction | play::kOptScore;

INSTANTIATE_TEST_SUITE_P(
    Options, RulesSoak,
    ::testing::Values(SoakCase{"LargeNoHelps", play::kLargeSquares, 0, 30000},
                      SoakCase{"LargeScore", play::kLargeSquares, play::kOptScore, 30000},
                      SoakCase{"LargeAllHelps", play::kLargeSquares, kHelps, 30000},
                      SoakCase{"LargeHelpsNoScore", play::kLargeSquares,
                               play::kOptReserve | play::kOptCompaction, 30000},
                      SoakCase{"SmallAllHelps", play::kSmallSquares, kHelps, 20000},
                      SoakCase{"SmallScore", play::kSmallSquares, play::kOptScore, 20000},
                      SoakCase{"TrianglesAllHelps", play::kTriangles, kHelps, 30000},
                      SoakCase{"TrianglesHelpsNoScore", play::kTriangles,
                               play::kOptReserve | play::kOptCompaction, 30000},
                      SoakCase{"HexagonsAllHelps", play::kHexagons, kHelps, 30000},
                      SoakCase{"HexagonsScore", play::kHexagons, play::kOptScore, 20000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace play_test
