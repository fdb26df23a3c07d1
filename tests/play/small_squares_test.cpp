#include "play/small_squares.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "play/large_squares.h"
#include "play/options.h"
#include "play/random.h"
#include "play/rules.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using Kind = play::PointerHit::Kind;
constexpr int kNone = play::kNoCell;

class SmallSquaresHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(SmallSquaresHit, MapsThePointerToACellAndTheTriangleItFallsIn) {
  expect_hit(play::SmallSquares(), GetParam());
}

// Cell (0, 0) spans x 8..15, y 4..11; cell (5, 5) = 125 spans x 48..55, y 44..51.
INSTANTIATE_TEST_SUITE_P(
    Pixels, SmallSquaresHit,
    ::testing::Values(HitCase{"OnTheCornerOfBothDiagonals", 15, 11, Kind::kCell, 0, kNone},
                      HitCase{"UpFromRowZero", 14, 4, Kind::kCell, 0, kNone},
                      HitCase{"RisingDiagonal", 8 + 3, 4 + 4, Kind::kCell, 0, kNone},
                      HitCase{"Left", 48 + 1, 44 + 4, Kind::kCell, 125, 124},
                      HitCase{"Up", 48 + 4, 44 + 1, Kind::kCell, 125, 101},
                      HitCase{"Right", 48 + 6, 44 + 4, Kind::kCell, 125, 126},
                      HitCase{"Down", 48 + 4, 44 + 6, Kind::kCell, 125, 149},
                      HitCase{"LastCell", 199, 195, Kind::kCell, 575, kNone},
                      HitCase{"DownFromTheLastRow", 192 + 3, 188 + 6, Kind::kCell, 575, kNone},
                      HitCase{"LeftOfTheLastCell", 192 + 1, 188 + 4, Kind::kCell, 575, 574},
                      HitCase{"PanelBesideRowZero", 200, 4, Kind::kSidePanel, kNone, kNone},
                      HitCase{"BelowTheBoard", 100, 196, Kind::kNothing, kNone, kNone},
                      HitCase{"LeftOfTheBoard", 7, 100, Kind::kNothing, kNone, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SmallSquares, CellsAndReserveSlotsSitOnTheirGrids) {
  play::SmallSquares shape;
  EXPECT_EQ(shape.cell_count(), 576);
  EXPECT_EQ(shape.traits().reserve_slots, 48);
  const std::vector<std::array<int, 3>> cells{{0, 8, 4}, {25, 16, 12}, {575, 192, 188}};
  for (auto [cell, x, y] : cells) {
    EXPECT_EQ(shape.cell_position(cell).x, x) << cell;
    EXPECT_EQ(shape.cell_position(cell).y, y) << cell;
  }
  const std::vector<std::array<int, 3>> slots{{0, 208, 132}, {7, 216, 140}, {47, 248, 188}};
  for (auto [slot, x, y] : slots) {
    EXPECT_EQ(shape.reserve_position(slot).x, x) << slot;
    EXPECT_EQ(shape.reserve_position(slot).y, y) << slot;
  }
}

TEST(SmallSquares, NeighboursStayOnTheBoard) {
  play::SmallSquares shape;
  auto list = [](const play::Neighbours& n) { return std::vector<int>(n.begin(), n.end()); };
  EXPECT_EQ(list(shape.match_neighbours(125)), (std::vector<int>{101, 126, 149, 124}));
  EXPECT_EQ(list(shape.place_neighbours(125)), (std::vector<int>{101, 149, 124, 126}));
  EXPECT_EQ(list(shape.match_neighbours(23)), (std::vector<int>{47, 22}));
  EXPECT_EQ(list(shape.place_neighbours(552)), (std::vector<int>{528, 553}));
  play::LargeSquares large;
  EXPECT_EQ(list(large.place_neighbours(65)), (std::vector<int>{53, 77, 64, 66}));
}

struct SlotCase {
  const char* name;
  int shape;
  int x;
  int y;
  int slot;
};

void PrintTo(const SlotCase& c, std::ostream* os) {
  *os << c.name;
}

class ReserveSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(ReserveSlot, IsTheCellOfTheReserveGridUnderThePointer) {
  const SlotCase& c = GetParam();
  play::LargeSquares large;
  play::SmallSquares small;
  const play::Shape& shape = c.shape == 1 ? static_cast<const play::Shape&>(small) : large;
  EXPECT_EQ(shape.reserve_slot_at(c.x, c.y), c.slot);
}

INSTANTIATE_TEST_SUITE_P(Pixels, ReserveSlot,
                         ::testing::Values(SlotCase{"LargeFirst", 0, 208, 132, 0},
                                           SlotCase{"LargeSecondColumn", 0, 224, 147, 1},
                                           SlotCase{"LargeSecondRow", 0, 224, 148, 4},
                                           SlotCase{"LargeLast", 0, 255, 195, 11},
                                           SlotCase{"SmallFirst", 1, 208, 132, 0},
                                           SlotCase{"SmallEndOfTheFirstRow", 1, 255, 139, 5},
                                           SlotCase{"SmallSecondRow", 1, 208, 140, 6},
                                           SlotCase{"SmallLast", 1, 255, 195, 47}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmallSquares, DealsAllCellsWithoutEqualNeighbours) {
  for (std::uint16_t seed : {0, 77, 4242}) {
    for (std::uint16_t colours :
         {std::uint16_t{play::kOptColours},
          static_cast<std::uint16_t>(play::opt_colour(2) | play::opt_colour(5))}) {
      play::GameState state;
      state.set_options(
          static_cast<std::uint16_t>(play::kOptSound | colours | play::kSmallSquares));
      state.set_colour_count(colours == play::kOptColours ? 6 : 2);
      play::Random random;
      random.set_seed(seed);
      play::deal_new_game(state, play::SmallSquares(), random);
      EXPECT_EQ(state.remaining_tiles(), 576);
      EXPECT_EQ(play::count_tiles(state, play::SmallSquares()).total, 576);
      EXPECT_EQ(equal_neighbours(state, 24), "") << "seed " << seed;
      for (int cell = 0; cell < 576; ++cell) {
        ASSERT_NE(colours & play::opt_colour(state.cell(cell)), 0) << cell;
      }
    }
  }
}

// Seed 0 draws 3, 5, 6, 2, ... for cells 575, 574, ...: the small deal starts at the last cell
// of the 24 x 24 board and tests the cell to the right and the one below as the large deal does.
TEST(SmallSquares, SeedZeroStartsAtTheLastCell) {
  play::GameState state;
  state.set_options(play::kOptionsAtStart | play::kSmallSquares);
  play::Random random;
  random.set_seed(0);
  play::SmallSquares().deal_board(state, random);
  EXPECT_EQ(state.cell(575), 3);
  EXPECT_EQ(state.cell(574), 5);
  EXPECT_EQ(state.cell(573), 6);
}

}  // namespace
}  // namespace play_test
