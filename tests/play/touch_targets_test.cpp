// The points a touch screen presses, on every board: the middle of each cell lands on it, and for
// each of its neighbours there is a pixel whose press swaps with that neighbour, with a pixel of
// room on each of its four sides, so that rounding on the way from a finger to the game cannot
// change it.
#include "play/touch_targets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

#include "play/shapes.h"

namespace play_test {
namespace {

// A pixel and the four beside it: a small square's quarter is too narrow for its corners.
constexpr std::pair<int, int> kPixelAndItsSides[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};

class TouchTargets : public ::testing::TestWithParam<int> {
 protected:
  const play::Shape& board() const { return *play::shape_entry(GetParam()).board; }
};

TEST_P(TouchTargets, EveryNeighbourHasAPointThatSelectsIt) {
  const play::Shape& shape = board();
  for (int cell = 0; cell < shape.cell_count(); ++cell) {
    for (int partner : shape.match_neighbours(cell)) {
      std::optional<play::Point> point = play::point_selecting(shape, cell, partner);
      ASSERT_TRUE(point) << "cell " << cell << ", neighbour " << partner;
      for (auto [dx, dy] : kPixelAndItsSides) {
        play::PointerHit hit = shape.hit_test(point->x + dx, point->y + dy);
        ASSERT_EQ(hit.kind, play::PointerHit::Kind::kCell);
        ASSERT_EQ(hit.cell, cell) << "at (" << point->x + dx << ", " << point->y + dy << ")";
        ASSERT_EQ(hit.partner, partner)
            << "cell " << cell << " at (" << point->x + dx << ", " << point->y + dy << ")";
      }
    }
  }
}

TEST_P(TouchTargets, TheMiddleOfACellLiesOnItAndBetweenItsNeighbours) {
  const play::Shape& shape = board();
  for (int cell = 0; cell < shape.cell_count(); ++cell) {
    play::PointF middle = play::cell_middle(shape, cell);
    play::PointerHit hit = shape.hit_test(static_cast<int>(std::lround(middle.x)),
                                          static_cast<int>(std::lround(middle.y)));
    ASSERT_EQ(hit.cell, cell);
    // Each neighbour's point lies on the far side of the middle from the others': nearer to its
    // own neighbour's middle than the cell's middle is.
    for (int partner : shape.match_neighbours(cell)) {
      play::Point point = *play::point_selecting(shape, cell, partner);
      play::PointF other = play::cell_middle(shape, partner);
      double from_point = std::hypot(other.x - point.x, other.y - point.y);
      double from_middle = std::hypot(other.x - middle.x, other.y - middle.y);
      EXPECT_LT(from_point, from_middle) << "cell " << cell << ", neighbour " << partner;
    }
  }
}

TEST_P(TouchTargets, NoPointSelectsACellThatIsNoNeighbour) {
  const play::Shape& shape = board();
  EXPECT_FALSE(play::point_selecting(shape, 0, 0));
  EXPECT_FALSE(play::point_selecting(shape, 0, shape.cell_count() - 1));
  EXPECT_FALSE(play::point_selecting(shape, 0, play::kNoCell));
}

INSTANTIATE_TEST_SUITE_P(AllShapes, TouchTargets, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace play_test
