// A finger as the game's mouse: a tap clicks where it landed (the button up when the page
// releases it), sliding presses nothing, a resting
// finger holds the button where it went down, and on every board a swipe from a tile towards a
// neighbour is the click that swaps the two.
#include "hosts/web/touch_gestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "play/shapes.h"
#include "play/touch_targets.h"

namespace hosts::web {
namespace {

// One CSS pixel to a game pixel, as in a small window.
constexpr double kScale = 1.0;

std::vector<MouseStep> click(HalfPixel at) {
  return {{at, 0}, {at, 1}, {at, 0}};
}

// What a finger off the board does after it lands at (100, 50): it may rest there first, then
// moves.
struct OffBoardCase {
  const char* what;
  bool rests;
  std::vector<GamePoint> moves;
  std::vector<MouseStep> steps;
};

class OffBoard : public ::testing::TestWithParam<OffBoardCase> {};

TEST_P(OffBoard, StepsOfTheMouse) {
  const OffBoardCase& c = GetParam();
  TouchGestures touch;
  touch.down({100.2, 50.7}, kScale, nullptr);
  if (c.rests) touch.held();
  for (const GamePoint& to : c.moves) touch.move(to);
  touch.up();
  touch.release();
  EXPECT_EQ(touch.take_steps(), c.steps) << c.what;
}

const HalfPixel kLanding = {200, 101};

INSTANTIATE_TEST_SUITE_P(
    Fingers, OffBoard,
    ::testing::Values(
        OffBoardCase{"a tap", false, {}, click(kLanding)},
        OffBoardCase{"a tap that trembles", false, {{104, 53}, {101, 51}}, click(kLanding)},
        OffBoardCase{"a swipe", false, {{100, 40}, {100, 20}}, {}},
        OffBoardCase{"a swipe that comes back", false, {{100, 30}, {100.2, 50.7}}, {}},
        OffBoardCase{"a resting finger", true, {}, click(kLanding)},
        OffBoardCase{
            "a resting finger that then slides", true, {{100, 30}, {140, 30}}, click(kLanding)}));

TEST(TouchGestures, AHeldButtonGoesUpWhenTheBrowserTakesTheFinger) {
  TouchGestures touch;
  touch.down({10, 10}, kScale, nullptr);
  touch.held();
  touch.cancel();
  touch.up();
  EXPECT_FALSE(touch.release_due());
  EXPECT_EQ(touch.take_steps(), click({20, 20}));
  touch.down({10, 10}, kScale, nullptr);
  touch.cancel();
  touch.up();
  EXPECT_TRUE(touch.take_steps().empty()) << "a finger taken before it pressed clicks nothing";
}

class Swipes : public ::testing::TestWithParam<int> {
 protected:
  const play::Shape& board() const { return *play::shape_entry(GetParam()).board; }
};

// From the middle of every cell to each neighbour's middle, as on a screen where a game pixel is
// three CSS pixels: first a quarter of the way, which on most boards is past the slop of a tap
// but short of a swipe, then the rest.
TEST_P(Swipes, ASwipeTowardsANeighbourIsTheClickThatSwapsThem) {
  const play::Shape& shape = board();
  for (int cell = 0; cell < shape.cell_count(); ++cell) {
    play::PointF from = play::cell_middle(shape, cell);
    for (int partner : shape.match_neighbours(cell)) {
      play::PointF to = play::cell_middle(shape, partner);
      TouchGestures touch;
      touch.down({from.x, from.y}, 3.0, &shape);
      touch.held();
      touch.move({from.x + (to.x - from.x) / 4, from.y + (to.y - from.y) / 4});
      touch.move({to.x, to.y});
      touch.up();
      ASSERT_TRUE(touch.release_due());
      touch.release();
      std::vector<MouseStep> steps = touch.take_steps();
      ASSERT_EQ(steps.size(), 3u) << "cell " << cell << " to " << partner;
      play::Point pressed = *play::point_selecting(shape, cell, partner);
      EXPECT_EQ(steps, click({2 * pressed.x + 1, 2 * pressed.y + 1}));
    }
  }
}

TEST_P(Swipes, AShortSwipeOrATapOnTheBoardClicksWhereTheFingerLanded) {
  const play::Shape& shape = board();
  const int cell = shape.cell_count() / 2;
  play::PointF from = play::cell_middle(shape, cell);
  play::PointF to = play::cell_middle(shape, *shape.match_neighbours(cell).begin());
  HalfPixel landing = half_pixel_of({from.x, from.y});
  for (double share : {0.0, 0.1}) {
    TouchGestures touch;
    touch.down({from.x, from.y}, 3.0, &shape);
    touch.held();
    touch.move({from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share});
    touch.up();
    touch.release();
    EXPECT_EQ(touch.take_steps(), click(landing)) << share << " of the way";
  }
  // On tiles a few CSS pixels wide, a trembling finger is not yet a swipe.
  TouchGestures touch;
  touch.down({from.x, from.y}, 0.5, &shape);
  touch.move({from.x + (to.x - from.x) * 0.5, from.y + (to.y - from.y) * 0.5});
  touch.up();
  touch.release();
  EXPECT_EQ(touch.take_steps(), click(landing));
}

TEST(TouchGestures, AClickStillHeldGoesUpBeforeTheNextFingerLands) {
  TouchGestures touch;
  touch.down({10, 10}, kScale, nullptr);
  touch.up();
  touch.down({30, 10}, kScale, nullptr);
  touch.up();
  touch.release();
  std::vector<MouseStep> steps = click({20, 20});
  for (const MouseStep& step : click({60, 20})) steps.push_back(step);
  EXPECT_EQ(touch.take_steps(), steps);
}

INSTANTIATE_TEST_SUITE_P(AllShapes, Swipes, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace hosts::web
