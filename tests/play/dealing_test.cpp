#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "play/large_squares.h"
#include "play/options.h"
#include "play/random.h"
#include "play/rules.h"
#include "play/small_squares.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using play::GameState;

std::uint16_t colours_only(std::initializer_list<int> colours) {
  std::uint16_t options = play::kOptSound;
  for (int c : colours) options |= play::opt_colour(c);
  return options;
}

GameState state_with(std::uint16_t options, int colour_count) {
  GameState state;
  state.set_options(options);
  state.set_colour_count(static_cast<std::uint8_t>(colour_count));
  return state;
}

void deal(GameState& state, std::uint16_t seed) {
  play::Random random;
  random.set_seed(seed);
  play::LargeSquares().deal_board(state, random);
}

// From seed 0 the generator runs 32377 (r = 2, k = 2), 25046 (r = 34, k = 4), 59815 (r = 23,
// k = 5), ...; the deal starts at the last cell, so cell 143 gets colour 3, cell 142 colour 5,
// cell 141 colour 6. Cell 139 draws 2 next to a 2 and takes 3; cell 135 draws 6 next to a 6 and
// wraps to 1; cell 122 draws the 4 lying below it and takes 5.
TEST(Dealing, SeedZeroFillsTheLastRowsByTheAcceptanceRule) {
  GameState state = state_with(play::kOptionsAtStart, 6);
  deal(state, 0);
  const std::array<int, 12> row_11{2, 1, 4, 1, 6, 1, 4, 3, 2, 6, 5, 3};
  const std::array<int, 12> row_10{3, 2, 5, 2, 4, 2, 5, 6, 1, 5, 4, 5};
  for (int column = 0; column < kSide; ++column) {
    EXPECT_EQ(state.cell(cell_at(11, column)), row_11[static_cast<std::size_t>(column)])
        << "column " << column;
    EXPECT_EQ(state.cell(cell_at(10, column)), row_10[static_cast<std::size_t>(column)])
        << "column " << column;
  }
}

struct DisabledColourCase {
  const char* name;
  std::uint16_t options;
  int colour_count;
  std::array<int, 4> cells_143_to_140;
};

void PrintTo(const DisabledColourCase& c, std::ostream* os) {
  *os << c.name;
}

class DisabledColours : public ::testing::TestWithParam<DisabledColourCase> {};

// A disabled colour passes its draw on to the next enabled one, 6 wrapping to 1.
TEST_P(DisabledColours, PassTheirDrawToTheNextColour) {
  const DisabledColourCase& c = GetParam();
  GameState state = state_with(c.options, c.colour_count);
  deal(state, 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(state.cell(143 - i), c.cells_143_to_140[static_cast<std::size_t>(i)])
        << "cell " << 143 - i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Seed0, DisabledColours,
    ::testing::Values(DisabledColourCase{"AllSix", play::kOptionsAtStart, 6, {3, 5, 6, 2}},
                      DisabledColourCase{"NoThree", colours_only({1, 2, 4, 5, 6}), 5, {4, 5, 6, 2}},
                      DisabledColourCase{
                          "NoSixNoTwo", colours_only({1, 3, 4, 5}), 4, {3, 5, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dealing, TwoColoursGiveACheckerboard) {
  const std::array<std::array<int, 2>, 3> pairs{{{1, 2}, {2, 5}, {3, 6}}};
  for (const auto& pair : pairs) {
    for (std::uint16_t seed : {0, 1234, 65535}) {
      GameState state = state_with(colours_only({pair[0], pair[1]}), 2);
      deal(state, seed);
      int top_left = state.cell(0);
      ASSERT_TRUE(top_left == pair[0] || top_left == pair[1]);
      int other = top_left == pair[0] ? pair[1] : pair[0];
      for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
          ASSERT_EQ(state.cell(cell_at(row, column)), (row + column) % 2 == 0 ? top_left : other)
              << "colours " << pair[0] << "," << pair[1] << " seed " << seed << " at " << row << ","
              << column;
        }
      }
    }
  }
}

TEST(Dealing, EveryBoardUsesOnlyEnabledColoursWithoutEqualNeighbours) {
  play::Random pick;
  pick.set_seed(99);
  for (int trial = 0; trial < 300; ++trial) {
    std::uint16_t options = play::kOptSound;
    int count = 0;
    while (count < 2) {
      options = play::kOptSound;
      count = 0;
      for (int c = 1; c <= 6; ++c) {
        if (pick.next() < 3) {
          options |= play::opt_colour(c);
          ++count;
        }
      }
    }
    GameState state = state_with(options, count);
    deal(state, static_cast<std::uint16_t>(trial * 257));
    for (int cell = 0; cell < 144; ++cell) {
      int colour = state.cell(cell);
      ASSERT_TRUE(colour >= 1 && colour <= 6 && (options & play::opt_colour(colour)) != 0)
          << "trial " << trial << " cell " << cell << " colour " << colour;
    }
    ASSERT_EQ(equal_neighbours(state), "") << "trial " << trial;
  }
}

TEST(Dealing, ANewGameSetsTheFieldsOfEachEnabledOption) {
  GameState state;
  state.set_options(play::kOptionsAtStart | play::kOptScore | play::kOptReserve | play::kOptClock);
  state.set_score_tens(7);
  state.set_compaction_count(4);
  state.set_undo_count(55);
  state.set_history_next(static_cast<std::uint16_t>(GameState::slot_offset(40)));
  state.set_byte(GameState::slot_offset(12), 3);
  play::Random random;
  random.set_seed(7);
  play::deal_new_game(state, play::LargeSquares(), random);

  EXPECT_EQ(state.remaining_tiles(), 144);
  EXPECT_EQ(state.score_tens(), 0);
  EXPECT_EQ(state.units_gauge_y(), 190);
  EXPECT_EQ(state.hundreds_gauge_y(), 190);
  EXPECT_EQ(state.carry_base(), 1);
  EXPECT_EQ(state.history_next(), 0x0250);
  EXPECT_EQ(state.undo_count(), 0);
  EXPECT_EQ(count_undo_points(state), 0);
  EXPECT_EQ(state.compaction_count(), 0);
  for (int slot = 0; slot < 12; ++slot) EXPECT_NE(state.reserve(slot), 0) << "slot " << slot;
  EXPECT_EQ(state.clock().minutes_units, 7);  // reserve and score, six colours: 450 s = 7:30
  EXPECT_EQ(state.clock().seconds_tens, 3);
}

TEST(Dealing, OptionsOffAtTheDealLeaveTheirFieldsAlone) {
  GameState state;
  state.set_score_tens(7);
  state.set_carry_base(3);
  state.set_reserve(0, 4);
  state.set_clock({.hours = 0, .hours_tens = 0, .minutes_tens = 1, .minutes_units = 2});
  play::Random random;
  play::deal_new_game(state, play::LargeSquares(), random);
  EXPECT_EQ(state.score_tens(), 7);
  EXPECT_EQ(state.carry_base(), 3);
  EXPECT_EQ(state.reserve(0), 4);
  EXPECT_EQ(state.reserve(1), 0);
  EXPECT_EQ(state.clock().minutes_units, 2);
}

// Seed 3 draws 3 0 5 1 3 5 1 1 0 3 4 0 for slots 11 down to 0; with colours 1 to 3 a draw of 3,
// 4 or 5 wraps to colour 1. Nine 1s, three 2s and no 3: the first slot holding colour 1 (the
// first colour with more than one tile) becomes 3.
TEST(ReserveDeal, AMissingColourReplacesTheFirstTileOfTheFirstSpareColour) {
  GameState state = state_with(colours_only({1, 2, 3}), 3);
  play::Random random;
  random.set_seed(3);
  play::deal_reserve(state, play::LargeSquares(), random);
  const std::array<int, 12> expected{3, 1, 1, 1, 2, 2, 1, 1, 2, 1, 1, 1};
  for (int slot = 0; slot < 12; ++slot) {
    EXPECT_EQ(state.reserve(slot), expected[static_cast<std::size_t>(slot)]) << "slot " << slot;
  }
}

TEST(ReserveDeal, EveryEnabledColourIsPresentInEitherReserve) {
  play::LargeSquares large;
  play::SmallSquares small;
  play::Random pick;
  pick.set_seed(5);
  for (const play::Shape* shape :
       {static_cast<const play::Shape*>(&large), static_cast<const play::Shape*>(&small)}) {
    const int slots = shape->traits().reserve_slots;
    for (std::uint16_t seed = 0; seed < 500; ++seed) {
      std::uint16_t options = play::kOptSound;
      int enabled = 0;
      for (int c = 1; c <= 6; ++c) {
        if (enabled < 2 || pick.next() < 3) {
          options |= play::opt_colour(c);
          ++enabled;
        }
      }
      GameState state = state_with(options, enabled);
      const bool room_after = slots < 48;
      if (room_after) state.set_reserve(slots, 6);
      play::Random random;
      random.set_seed(seed);
      play::deal_reserve(state, *shape, random);
      std::array<int, 7> count{};
      for (int slot = 0; slot < slots; ++slot) ++count[state.reserve(slot)];
      for (int colour = 1; colour <= 6; ++colour) {
        bool on = (options & play::opt_colour(colour)) != 0;
        ASSERT_EQ(count[static_cast<std::size_t>(colour)] > 0, on)
            << slots << " slots, seed " << seed << ", colour " << colour;
      }
      ASSERT_EQ(count[0], 0);
      if (room_after) {
        ASSERT_EQ(state.reserve(slots), 6) << "a slot beyond the shape's reserve";
      }
    }
  }
}

}  // namespace
}  // namespace play_test
