#include "hosts/sdl/view_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "hosts/sdl/mouse_tracker.h"

namespace hosts::sdl {
namespace {

struct RectCase {
  Size output;
  Rect picture;
};

class PictureRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(PictureRect, FillsTheLargestCentred4By3Rectangle) {
  EXPECT_EQ(picture_rect(GetParam().output), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, PictureRect,
    ::testing::Values(
        RectCase{{960, 720}, {0, 0, 960, 720}}, RectCase{{320, 240}, {0, 0, 320, 240}},
        // Wide screens get bars left and right, tall windows above and below.
        RectCase{{1920, 1080}, {240, 0, 1440, 1080}}, RectCase{{1280, 720}, {160, 0, 960, 720}},
        RectCase{{800, 800}, {0, 100, 800, 600}}, RectCase{{641, 480}, {0, 0, 640, 480}},
        RectCase{{1000, 700}, {33, 0, 933, 700}}, RectCase{{0, 0}, {0, 0, 0, 0}}));

struct FactorCase {
  Rect picture;
  Size max_texture;
  Size factors;
};

class WholeScaleFactors : public ::testing::TestWithParam<FactorCase> {};

TEST_P(WholeScaleFactors, SmallestWholeFactorsCoveringThePicture) {
  EXPECT_EQ(whole_scale_factors(GetParam().picture, GetParam().max_texture), GetParam().factors);
}

INSTANTIATE_TEST_SUITE_P(Pictures, WholeScaleFactors,
                         ::testing::Values(FactorCase{{0, 0, 960, 720}, {}, {3, 4}},
                                           FactorCase{{0, 0, 1280, 960}, {}, {4, 5}},
                                           FactorCase{{240, 0, 1440, 1080}, {}, {5, 6}},
                                           FactorCase{{0, 0, 320, 240}, {}, {1, 2}},
                                           FactorCase{{0, 0, 100, 75}, {}, {1, 1}},
                                           // The renderer's texture limit caps the factors.
                                           FactorCase{{0, 0, 2880, 2160}, {2048, 2048}, {6, 10}},
                                           FactorCase{
                                               {0, 0, 2880, 2160}, {16384, 16384}, {9, 11}}));

TEST(DefaultWindowFactor, LargestStepThatFitsComfortably) {
  EXPECT_EQ(default_window_factor({1920, 1050}), 3);
  EXPECT_EQ(default_window_factor({2560, 1400}), 5);
  EXPECT_EQ(default_window_factor({3840, 2100}), 7);
  EXPECT_EQ(default_window_factor({1366, 728}), 2);
  // A desktop narrower than it is tall is limited by its width.
  EXPECT_EQ(default_window_factor({1080, 1920}), 3);
  EXPECT_EQ(default_window_factor({300, 200}), 1);
  EXPECT_EQ(default_window_factor({0, 0}), kFallbackWindowFactor);
  EXPECT_EQ(kFallbackWindowFactor * kWindowStep.w, 960);
}

TEST(FittingWindowFactor, AWindowLargerThanTheDesktopIsCutDownToTheLargestThatFits) {
  EXPECT_EQ(fitting_window_factor(16, {1920, 1050}), 4);
  EXPECT_EQ(fitting_window_factor(4, {1920, 1050}), 4);
  EXPECT_EQ(fitting_window_factor(2, {1920, 1050}), 2);
  EXPECT_EQ(fitting_window_factor(16, {1280, 720}), 3);
  // Limited by the narrower side, never below one step, untouched when the size is unknown.
  EXPECT_EQ(fitting_window_factor(5, {1000, 2000}), 3);
  EXPECT_EQ(fitting_window_factor(3, {300, 200}), 1);
  EXPECT_EQ(fitting_window_factor(7, {0, 0}), 7);
}

TEST(HalfPixelAt, CornersCentreAndBarsOfALetterboxedPicture) {
  Rect picture{160, 0, 960, 720};
  EXPECT_EQ(half_pixel_at(160, 0, picture), (HalfPixel{0, 0}));
  EXPECT_EQ(half_pixel_at(1119.9, 719.9, picture), (HalfPixel{639, 399}));
  EXPECT_EQ(half_pixel_at(640, 360, picture), (HalfPixel{320, 200}));
  EXPECT_EQ(half_pixel_at(100, -5, picture), (HalfPixel{0, 0}));
  EXPECT_EQ(half_pixel_at(1250, 900, picture), (HalfPixel{639, 399}));
  EXPECT_EQ(half_pixel_at(640, 360, Rect{}), (HalfPixel{320, 200}));
}

TEST(ClampedHalfPixel, APositionOffTheScreenIsHeldAtItsEdge) {
  EXPECT_EQ(clamped_half_pixel(320, 200), (HalfPixel{320, 200}));
  EXPECT_EQ(clamped_half_pixel(-1, -32768), (HalfPixel{0, 0}));
  EXPECT_EQ(clamped_half_pixel(640, 32767), (HalfPixel{639, 399}));
}

TEST(HalfPixelAt, EveryGamePixelIsUnderItsOwnPartOfTheWindow) {
  for (Rect picture : {Rect{0, 0, 960, 720}, Rect{33, 0, 933, 700}, Rect{0, 100, 800, 600}}) {
    double pixel_w = picture.w / 320.0;
    double pixel_h = picture.h / 200.0;
    for (int px = 0; px < 320; ++px) {
      double x = picture.x + (px + 0.5) * pixel_w;
      EXPECT_EQ(half_pixel_at(x, picture.y, picture).x / 2, px) << picture.w << " " << px;
    }
    for (int py = 0; py < 200; ++py) {
      double y = picture.y + (py + 0.5) * pixel_h;
      EXPECT_EQ(half_pixel_at(picture.x, y, picture).y / 2, py) << picture.h << " " << py;
    }
  }
}

// A window where each point is one half pixel.
void move_to(MouseTracker& mouse, HalfPixel position) {
  mouse.cursor_at({position.x, position.y}, position);
}

TEST(MouseTracker, MotionIsTheChangeSinceTheLastReport) {
  MouseTracker mouse;
  EXPECT_EQ(mouse.read_motion().dx, 0);
  move_to(mouse, {330, 190});
  move_to(mouse, {335, 180});
  machine::MouseMotion motion = mouse.read_motion();
  EXPECT_EQ(motion.dx, 15);
  EXPECT_EQ(motion.dy, -20);
  motion = mouse.read_motion();
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
  move_to(mouse, {0, 399});
  mouse.reset();
  motion = mouse.read_motion();
  EXPECT_EQ(motion.dx, -320);
  EXPECT_EQ(motion.dy, 199);
}

// The game adds the counters to its own position, clamped the same way; the two then agree
// wherever the mouse goes, edges included.
TEST(MouseTracker, GamePositionFollowsTheMouseExactly) {
  MouseTracker mouse;
  int game_x2 = 320;
  int game_y2 = 200;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> jump(-300, 300);
  HalfPixel position = MouseTracker::kGameStart;
  for (int step = 0; step < 2000; ++step) {
    position.x = std::clamp(position.x + jump(random), 0, 639);
    position.y = std::clamp(position.y + jump(random), 0, 399);
    move_to(mouse, position);
    if (step % 3 == 0) continue;  // several moves between two polls
    machine::MouseMotion motion = mouse.read_motion();
    game_x2 = std::clamp(game_x2 + motion.dx, 0, 639);
    game_y2 = std::clamp(game_y2 + motion.dy, 0, 399);
    ASSERT_EQ(game_x2, position.x) << step;
    ASSERT_EQ(game_y2, position.y) << step;
  }
}

// After the keys moved the game's pointer, the cursor was put on the window point over it; that
// point keeps standing for the game's place, so the motion the warp causes, and a click there,
// move nothing even where one window point spans several half pixels.
TEST(MouseTracker, AWarpIsNotReportedAndTheMotionItCausesMovesNothing) {
  MouseTracker mouse;
  mouse.cursor_at({160, 120}, {320, 200});
  mouse.read_motion();
  mouse.warped({601, 21}, {300, 12});
  machine::MouseMotion motion = mouse.read_motion();
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
  mouse.cursor_at({300, 12}, {600, 20});
  motion = mouse.read_motion();
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
  // The mouse moves on from the game's place, not from the point's.
  mouse.cursor_at({301, 12}, {602, 20});
  motion = mouse.read_motion();
  EXPECT_EQ(motion.dx, 1);
  EXPECT_EQ(motion.dy, -1);
  // Once left, the point is an ordinary one again.
  mouse.cursor_at({300, 12}, {600, 20});
  motion = mouse.read_motion();
  EXPECT_EQ(motion.dx, -2);
  EXPECT_EQ(motion.dy, 0);
}

TEST(OutputPointAt, IsTheMiddleOfItsHalfPixel) {
  for (Rect picture : {Rect{0, 0, 640, 480}, Rect{160, 0, 960, 720}, Rect{0, 100, 800, 600},
                       Rect{0, 0, 320, 240}}) {
    for (int x2 = 0; x2 < 640; ++x2) {
      OutputPoint point = output_point_at({x2, 200}, picture);
      ASSERT_EQ(half_pixel_at(point.x, point.y, picture), (HalfPixel{x2, 200}))
          << picture.w << " " << x2;
    }
    for (int y2 = 0; y2 < 400; ++y2) {
      OutputPoint point = output_point_at({320, y2}, picture);
      ASSERT_EQ(half_pixel_at(point.x, point.y, picture), (HalfPixel{320, y2}))
          << picture.h << " " << y2;
    }
  }
  OutputPoint corner = output_point_at({700, -3}, Rect{160, 0, 960, 720});
  EXPECT_DOUBLE_EQ(corner.x, 160 + 639.5 * 1.5);
  EXPECT_DOUBLE_EQ(corner.y, 0.5 * 1.8);
}

}  // namespace
}  // namespace hosts::sdl
