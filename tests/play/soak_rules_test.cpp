// Thousands of random presses on the board and the side panel, decided by the rules alone, with
// every invariant checked after each one and every undo compared with a model of the history.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "play/history.h"
#include "play/large_squares.h"
#include "play/rules.h"
#include "play/score.h"
#include "play/side_panel.h"
#include "services/options.h"
#include "services/timer.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::GameState;

struct Picture {
  std::vector<std::uint8_t> board;
  int units, tens, hundreds;
  bool operator==(const Picture&) const = default;
};

class RulesSoak : public ::testing::TestWithParam<std::uint16_t> {
 protected:
  Picture picture() const {
    return {board_of(state_, 144), state_.score_units(), state_.score_tens(),
            state_.score_hundreds()};
  }

  void deal() {
    state_.set_colour_count(static_cast<std::uint8_t>(2 + input_.next() % 5));
    std::uint16_t options = services::kOptSound | GetParam();
    int enabled = 0;
    for (int c = 1; enabled < state_.colour_count(); c = c % 6 + 1) {
      if ((options & services::opt_colour(c)) == 0 && input_.next() < 2) {
        options |= services::opt_colour(c);
        ++enabled;
      }
    }
    state_.set_options(options);
    services::Random dealer;
    dealer.set_seed(static_cast<std::uint16_t>(input_.next() * 10000 + deals_++));
    play::deal_new_game(state_, shape_, dealer);
    model_.clear();
  }

  // One press at (x, y), decided as the play loop decides it.
  void press(int x, int y) {
    play::PointerHit hit = shape_.hit_test(x, y);
    if (hit.kind == play::PointerHit::Kind::kSidePanel && play::panel::kUndoArea.contains(x, y)) {
      bool had = state_.undo_count() != 0;
      play::undo_step(state_, shape_);
      if (had) {
        ASSERT_FALSE(model_.empty());
        ASSERT_EQ(picture(), model_.back());
        model_.pop_back();
      }
      ++undos_;
      return;
    }
    if (hit.kind != play::PointerHit::Kind::kCell || hit.partner == play::kNoCell) return;
    if (state_.cell(hit.cell) == 0 || state_.cell(hit.partner) == 0) return;
    Picture before = picture();
    play::SwapMove move = play::swap_tiles(state_, shape_, hit.cell, hit.partner);
    ++moves_;
    if (state_.option(services::kOptScore) && !play::score_points(state_, move.points())) {
      play::undo_step(state_, shape_);
      ASSERT_EQ(picture(), before) << "a move the score cannot pay is taken back";
      ++take_backs_;
      return;
    }
    model_.push_back(before);
    if (model_.size() > play::kHistorySlots) model_.pop_front();
    state_.set_remaining_tiles(static_cast<std::uint16_t>(play::count_tiles(state_, shape_).total));
  }

  void check_invariants() {
    ASSERT_EQ(equal_neighbours(state_), "");
    ASSERT_EQ(state_.undo_count(), count_undo_points(state_));
    ASSERT_EQ(static_cast<std::size_t>(state_.undo_count()), model_.size());
    ASSERT_EQ(state_.history_next(), GameState::slot_offset(play::next_slot(state_)));
    ASSERT_LE(state_.score_units(), 9);
    ASSERT_LE(state_.score_tens(), 9);
    ASSERT_LE(state_.score_hundreds(), 10);
    if (state_.option(services::kOptScore)) {
      ASSERT_EQ(state_.units_gauge_y(), 190 - 6 * state_.score_units());
      ASSERT_EQ(state_.tens_gauge_y(), 190 - 6 * state_.score_tens());
      ASSERT_EQ(state_.hundreds_gauge_y(), 190 - 6 * state_.score_hundreds());
    }
    for (int cell = 0; cell < 144; ++cell) ASSERT_LE(state_.cell(cell), 6);
  }

  GameState state_;
  play::LargeSquares shape_;
  services::Random input_;
  std::deque<Picture> model_;
  int deals_ = 0;
  int moves_ = 0;
  int undos_ = 0;
  int take_backs_ = 0;
};

TEST_P(RulesSoak, KeepsEveryInvariantOverThirtyThousandPresses) {
  input_.set_seed(GetParam());
  deal();
  for (int press_number = 0; press_number < 30000; ++press_number) {
    // Mostly the board, often the side panel with its undo button, now and then off both.
    int where = input_.next();
    int x = 0;
    int y = 0;
    if (where < 4) {
      x = 8 + (input_.next() * 37 + input_.next() * 6 + input_.next()) % 192;
      y = 4 + (input_.next() * 37 + input_.next() * 6 + input_.next()) % 192;
    } else if (where == 4) {
      x = 208 + (input_.next() * 8 + input_.next()) % 48;
      y = 91 + (input_.next() * 6 + input_.next()) % 19;
    } else {
      x = (input_.next() * 60 + input_.next() * 10 + input_.next()) % 320;
      y = (input_.next() * 37 + input_.next() * 6 + input_.next()) % 200;
    }
    // A held button acts again on every pass at the same place.
    int passes = 1 + input_.next() % 3;
    for (int pass = 0; pass < passes; ++pass) {
      press(x, y);
      check_invariants();
      if (HasFatalFailure()) {
        FAIL() << "press " << press_number << " at " << x << "," << y;
      }
    }
    if (state_.remaining_tiles() == 0) deal();
  }
  RecordProperty("moves", moves_);
  EXPECT_GT(moves_, 8000);
  EXPECT_GT(undos_, 3000);
  if (state_.option(services::kOptScore)) {
    EXPECT_GT(take_backs_, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(ScoreOffAndOn, RulesSoak,
                         ::testing::Values(std::uint16_t{0}, services::kOptScore));

}  // namespace
}  // namespace play_test
