#include "play/large_squares.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/play/rules_support.h"

namespace play_test {
namespace {

using Kind = play::PointerHit::Kind;
constexpr int kNone = play::kNoCell;

class LargeSquaresHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(LargeSquaresHit, MapsThePointerToACellAndTheTriangleItFallsIn) {
  expect_hit(play::LargeSquares(), GetParam());
}

// Cell (5, 5) = 65 spans x 88..103, y 84..99; cell (0, 0) spans x 8..23, y 4..19.
INSTANTIATE_TEST_SUITE_P(
    Pixels, LargeSquaresHit,
    ::testing::Values(HitCase{"LeftOfTheBoard", 7, 50, Kind::kNothing, kNone, kNone},
                      HitCase{"AboveTheBoard", 50, 3, Kind::kNothing, kNone, kNone},
                      HitCase{"TopLeftPixelIsOnTheFallingDiagonal", 8, 4, Kind::kCell, 0, kNone},
                      HitCase{"TopRightPixelIsOnTheRisingDiagonal", 23, 4, Kind::kCell, 0, kNone},
                      HitCase{"RisingDiagonalInside", 8 + 7, 4 + 8, Kind::kCell, 0, kNone},
                      HitCase{"LeftTriangleOfColumnZero", 9, 9, Kind::kCell, 0, kNone},
                      HitCase{"TopTriangleOfRowZero", 13, 5, Kind::kCell, 0, kNone},
                      HitCase{"RightTriangle", 8 + 14, 4 + 8, Kind::kCell, 0, 1},
                      HitCase{"BottomTriangle", 8 + 8, 4 + 14, Kind::kCell, 0, 12},
                      HitCase{"Left", 88 + 2, 84 + 8, Kind::kCell, 65, 64},
                      HitCase{"Up", 88 + 8, 84 + 2, Kind::kCell, 65, 53},
                      HitCase{"Right", 88 + 13, 84 + 9, Kind::kCell, 65, 66},
                      HitCase{"Down", 88 + 9, 84 + 13, Kind::kCell, 65, 77},
                      HitCase{"JustBesideTheFallingDiagonal", 88 + 6, 84 + 7, Kind::kCell, 65, 64},
                      HitCase{"OnTheFallingDiagonalInside", 88 + 8, 84 + 8, Kind::kCell, 65, kNone},
                      HitCase{"LastPixelOfTheBoard", 199, 195, Kind::kCell, 143, kNone},
                      HitCase{"RightTriangleOfTheLastColumn", 199, 188, Kind::kCell, 143, kNone},
                      HitCase{"BottomTriangleOfTheLastRow", 190, 195, Kind::kCell, 143, kNone},
                      HitCase{"FirstPixelOfThePanel", 200, 4, Kind::kSidePanel, kNone, kNone},
                      HitCase{"ReserveBottomRow", 250, 195, Kind::kSidePanel, kNone, kNone},
                      HitCase{"BelowTheLastRowInThePanel", 250, 196, Kind::kNothing, kNone, kNone},
                      HitCase{"BelowTheLastRowOnTheBoard", 100, 199, Kind::kNothing, kNone, kNone},
                      HitCase{"RightEdgeOfTheScreen", 319, 100, Kind::kSidePanel, kNone, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LargeSquares, NeighboursAreUpRightDownLeftWithinTheBoard) {
  play::LargeSquares shape;
  auto list = [&](int cell) {
    play::Neighbours n = shape.match_neighbours(cell);
    return std::vector<int>(n.begin(), n.end());
  };
  EXPECT_EQ(list(65), (std::vector<int>{53, 66, 77, 64}));
  EXPECT_EQ(list(0), (std::vector<int>{1, 12}));
  EXPECT_EQ(list(11), (std::vector<int>{23, 10}));
  EXPECT_EQ(list(143), (std::vector<int>{131, 142}));
  EXPECT_EQ(list(132), (std::vector<int>{120, 133}));
}

TEST(LargeSquares, CellsAndReserveSlotsSitOnTheirGrids) {
  play::LargeSquares shape;
  EXPECT_EQ(shape.cell_position(0).x, 8);
  EXPECT_EQ(shape.cell_position(0).y, 4);
  EXPECT_EQ(shape.cell_position(143).x, 184);
  EXPECT_EQ(shape.cell_position(143).y, 180);
  EXPECT_EQ(shape.cell_position(13).x, 24);
  EXPECT_EQ(shape.cell_position(13).y, 20);
  EXPECT_EQ(shape.reserve_position(0).x, 208);
  EXPECT_EQ(shape.reserve_position(0).y, 132);
  EXPECT_EQ(shape.reserve_position(5).x, 240);
  EXPECT_EQ(shape.reserve_position(5).y, 148);
  EXPECT_EQ(shape.reserve_position(11).x, 240);
  EXPECT_EQ(shape.reserve_position(11).y, 180);
}

}  // namespace
}  // namespace play_test
