#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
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

struct Score {
  int hundreds;
  int tens;
  int units;
};

struct PickCase {
  const char* name;
  std::uint16_t options;
  Score score;
  int slot_colour;
  bool picks;
};

void PrintTo(const PickCase& c, std::ostream* os) {
  *os << c.name;
}

class Pick : public ::testing::TestWithParam<PickCase> {};

TEST_P(Pick, NeedsTheReserveATileAndATensBeadToPay) {
  const PickCase& c = GetParam();
  GameState state;
  state.set_options(static_cast<std::uint16_t>(play::kOptionsAtStart | c.options));
  state.set_score_hundreds(static_cast<std::uint8_t>(c.score.hundreds));
  state.set_score_tens(static_cast<std::uint8_t>(c.score.tens));
  state.set_score_units(static_cast<std::uint8_t>(c.score.units));
  state.set_reserve(5, static_cast<std::uint8_t>(c.slot_colour));
  EXPECT_EQ(play::can_pick(state, play::LargeSquares(), 5), c.picks);
}

constexpr std::uint16_t kReserve = play::kOptReserve;
constexpr std::uint16_t kScore = play::kOptScore;

INSTANTIATE_TEST_SUITE_P(
    Rules, Pick,
    ::testing::Values(PickCase{"ReserveOn", kReserve, {0, 0, 0}, 4, true},
                      PickCase{"ReserveOff", 0, {0, 0, 0}, 4, false},
                      PickCase{"EmptySlot", kReserve, {0, 0, 0}, 0, false},
                      PickCase{"ScoreOfUnitsOnlyCannotPay", kReserve | kScore, {0, 0, 9}, 4, false},
                      PickCase{"OneTenPays", kReserve | kScore, {0, 1, 0}, 4, true},
                      PickCase{"OneHundredPays", kReserve | kScore, {1, 0, 0}, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pick, SlotsOutsideTheShapesReserveHoldNothing) {
  GameState state;
  state.set_options(play::kOptionsAtStart | kReserve);
  state.set_reserve(12, 3);
  EXPECT_FALSE(play::can_pick(state, play::LargeSquares(), 12));
  EXPECT_TRUE(play::can_pick(state, play::SmallSquares(), 12));
  EXPECT_FALSE(play::can_pick(state, play::SmallSquares(), 48));
  EXPECT_FALSE(play::can_pick(state, play::SmallSquares(), play::kNoCell));
}

struct Placed {
  int row;
  int column;
  int colour;
};

struct PlaceCase {
  const char* name;
  std::vector<Placed> around;
  Placed placed;
  // The neighbours removed, in the order they are looked at: up, down, left, right.
  std::vector<int> cleared;
  Score before;
  Score after;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class Placement : public ::testing::TestWithParam<PlaceCase> {
 protected:
  static constexpr int kSlot = 7;

  void SetUp() override {
    const PlaceCase& c = GetParam();
    state_.set_options(play::kOptionsAtStart | kReserve | kScore);
    fill_background(state_);
    for (const Placed& p : c.around) {
      state_.set_cell(cell_at(p.row, p.column), static_cast<std::uint8_t>(p.colour));
    }
    state_.set_cell(cell(), 0);
    state_.set_reserve(kSlot, static_cast<std::uint8_t>(c.placed.colour));
    play::reset_score(state_);
    state_.set_score_hundreds(static_cast<std::uint8_t>(c.before.hundreds));
    state_.set_score_tens(static_cast<std::uint8_t>(c.before.tens));
    state_.set_score_units(static_cast<std::uint8_t>(c.before.units));
    play::sync_gauges(state_);
    play::clear_history(state_);
  }
  int cell() const { return cell_at(GetParam().placed.row, GetParam().placed.column); }

  GameState state_;
  play::LargeSquares shape_;
};

TEST_P(Placement, ClearsEqualNeighboursWithThePlacedTileAndPaysATensBead) {
  const PlaceCase& c = GetParam();
  std::vector<std::uint8_t> before = board_of(state_, 144);
  std::optional<play::Placement> placement =
      play::place_reserve_tile(state_, shape_, kSlot, cell());
  ASSERT_TRUE(placement);
  play::score_placement(state_, *placement);

  EXPECT_EQ(placement->cleared_neighbours, static_cast<int>(c.cleared.size()));
  std::set<int> gone(c.cleared.begin(), c.cleared.end());
  for (int n = 0; n < 144; ++n) {
    std::uint8_t expected = gone.count(n) != 0 ? 0 : before[static_cast<std::size_t>(n)];
    if (n == cell()) expected = c.cleared.empty() ? static_cast<std::uint8_t>(c.placed.colour) : 0;
    EXPECT_EQ(state_.cell(n), expected) << "cell " << n;
  }
  EXPECT_EQ(state_.reserve(kSlot), 0);
  EXPECT_EQ(equal_neighbours(state_), "");
  EXPECT_EQ(state_.score_hundreds(), c.after.hundreds);
  EXPECT_EQ(state_.score_tens(), c.after.tens);
  EXPECT_EQ(state_.score_units(), c.after.units);
  EXPECT_EQ(state_.tens_gauge_y(), 190 - 6 * c.after.tens);
  EXPECT_EQ(state_.hundreds_gauge_y(), 190 - 6 * c.after.hundreds);

  // The tiles to animate away: the neighbours in their order, then the placed tile.
  std::vector<int> animated;
  for (const play::ClearedTile& tile : placement->cleared) {
    EXPECT_EQ(tile.colour, c.placed.colour);
    animated.push_back((tile.at.y - 4) / 16 * 12 + (tile.at.x - 8) / 16);
  }
  std::vector<int> expected_animated = c.cleared;
  if (!c.cleared.empty()) expected_animated.push_back(cell());
  EXPECT_EQ(animated, expected_animated);
}

TEST_P(Placement, IsOneUndoPointPuttingTheTileBackInItsSlot) {
  const PlaceCase& c = GetParam();
  std::vector<std::uint8_t> before = board_of(state_, 144);
  std::optional<play::Placement> placement =
      play::place_reserve_tile(state_, shape_, kSlot, cell());
  ASSERT_TRUE(placement);

  std::size_t slot = GameState::slot_offset(0);
  EXPECT_EQ(state_.byte(slot), c.cleared.size());
  EXPECT_EQ(state_.byte(slot + 57), c.before.units);
  EXPECT_EQ(state_.byte(slot + 58), c.before.tens);
  EXPECT_EQ(state_.byte(slot + 59), c.before.hundreds);
  std::vector<std::pair<std::size_t, int>> entries{
      {static_cast<std::size_t>(cell()), 0}, {play::offset::kReserve + kSlot, c.placed.colour}};
  for (int n : c.cleared) entries.push_back({static_cast<std::size_t>(n), c.placed.colour});
  if (!c.cleared.empty()) entries.push_back({static_cast<std::size_t>(cell()), c.placed.colour});
  for (std::size_t i = 0; i < entries.size(); ++i) {
    play::UndoEntry e = state_.undo_entry(0, static_cast<int>(i));
    EXPECT_EQ(e.cell_offset, entries[i].first) << "entry " << i;
    EXPECT_EQ(e.content, entries[i].second) << "entry " << i;
  }
  EXPECT_EQ(state_.undo_entry(0, 1).x, 208 + 16 * (kSlot % 3));
  EXPECT_EQ(state_.undo_entry(0, 1).y, 132 + 16 * (kSlot / 3));

  play::score_placement(state_, *placement);
  play::UndoneStep undone = play::undo_step(state_, shape_);
  EXPECT_EQ(undone.entry_count, static_cast<int>(c.cleared.size()) + 2);
  EXPECT_EQ(board_of(state_, 144), before);
  EXPECT_EQ(state_.reserve(kSlot), c.placed.colour);
  EXPECT_EQ(state_.score_tens(), c.before.tens);
  EXPECT_EQ(state_.score_hundreds(), c.before.hundreds);
  EXPECT_EQ(state_.undo_count(), 0);
}

// Colours 1 and 2 only where placed; the rest of the board holds 3 to 6.
INSTANTIATE_TEST_SUITE_P(
    Positions, Placement,
    ::testing::Values(
        PlaceCase{"NoMatchStaysAndCostsATensBead", {}, {5, 5, 1}, {}, {0, 3, 4}, {0, 2, 4}},
        PlaceCase{"TwoNeighboursGoAndGainTwoPoints",
                  {{5, 4, 1}, {6, 5, 1}},
                  {5, 5, 1},
                  {cell_at(6, 5), cell_at(5, 4)},
                  {0, 3, 0},
                  {0, 2, 2}},
        PlaceCase{"AllFourInTheirOrder",
                  {{4, 5, 2}, {6, 5, 2}, {5, 4, 2}, {5, 6, 2}},
                  {5, 5, 2},
                  {cell_at(4, 5), cell_at(6, 5), cell_at(5, 4), cell_at(5, 6)},
                  {0, 1, 0},
                  {0, 0, 4}},
        PlaceCase{"NoTensBreaksAHundred", {}, {5, 5, 1}, {}, {2, 0, 3}, {1, 9, 3}},
        PlaceCase{"InTheCorner",
                  {{0, 1, 2}, {1, 0, 1}},
                  {0, 0, 2},
                  {cell_at(0, 1)},
                  {0, 1, 0},
                  {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Placement, OnATileOrFromAnEmptySlotDoesNothing) {
  play::LargeSquares shape;
  GameState state;
  state.set_options(play::kOptionsAtStart | kReserve);
  fill_background(state);
  play::clear_history(state);
  state.set_reserve(0, 1);
  std::vector<std::uint8_t> before = board_of(state, 144);
  EXPECT_FALSE(play::place_reserve_tile(state, shape, 0, cell_at(3, 3)));
  state.set_cell(cell_at(3, 3), 0);
  EXPECT_FALSE(play::place_reserve_tile(state, shape, 1, cell_at(3, 3)));
  EXPECT_FALSE(play::place_reserve_tile(state, shape, 12, cell_at(3, 3)));
  EXPECT_FALSE(play::place_reserve_tile(state, shape, 0, 144));
  EXPECT_EQ(state.undo_count(), 0);
  EXPECT_EQ(state.history_next(), play::offset::kHistoryRing);
  EXPECT_EQ(state.reserve(0), 1);
  EXPECT_EQ(state.cell(cell_at(3, 2)), before[static_cast<std::size_t>(cell_at(3, 2))]);
}

TEST(Placement, OnTheSmallBoardRecordsItsSlotsPlace) {
  play::SmallSquares shape;
  GameState state;
  state.set_options(play::kOptionsAtStart | kReserve | play::kSmallSquares);
  play::clear_history(state);
  state.set_reserve(47, 3);
  state.set_cell(24 * 23 + 22, 3);
  std::optional<play::Placement> placement = play::place_reserve_tile(state, shape, 47, 575);
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->cleared_neighbours, 1);
  EXPECT_EQ(state.cell(575), 0);
  EXPECT_EQ(state.cell(574), 0);
  play::UndoEntry cell_entry = state.undo_entry(0, 0);
  EXPECT_EQ(cell_entry.x, 8 + 8 * 23);
  EXPECT_EQ(cell_entry.y, 4 + 8 * 23);
  play::UndoEntry slot_entry = state.undo_entry(0, 1);
  EXPECT_EQ(slot_entry.x, 208 + 8 * 5);
  EXPECT_EQ(slot_entry.y, 132 + 8 * 7);
  EXPECT_EQ(slot_entry.cell_offset, play::offset::kReserve + 47);
  play::undo_step(state, shape);
  EXPECT_EQ(state.reserve(47), 3);
  EXPECT_EQ(state.cell(574), 3);
  EXPECT_EQ(state.cell(575), 0);
}

}  // namespace
}  // namespace play_test
