/*
 * Checks the arithmetic that places a 4:3 game picture in a window and maps between window points
 * and the game's grid of 640 by 400 half pixels. Tables cover the picture rectangle, the whole
 * scale factors and the window sizes, with empty sizes among the inputs. The two mapping
 * directions are then checked against each other by sweeping the columns and rows of the grid over
 * several pictures. The functions are called with plain values, so no window is needed.
 */
#include "hosts/common/view_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hosts {
namespace {

struct RectCase {
  Size output;
  Rect picture;
};

class PictureRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(PictureRect, FillsTheLargestCentred4By3Rectangle) {
  EXPECT_EQ(picture_rect(GetParam().output), GetParam().picture);
}

// Sizes are cut to whole units: 1000 by 700 allows a width of 700 * 4 / 3 = 933, and the left bar
// is (1000 - 933) / 2 = 33. At 641 by 480 the one spare column gives a left bar of 0. An empty
// output gives an empty picture.
INSTANTIATE_TEST_SUITE_P(
    Outputs, PictureRect,
    ::testing::Values(
        RectCase{{960, 720}, {0, 0, 960, 720}}, RectCase{{320, 240}, {0, 0, 320, 240}},
        // Wide screens get bars left and right, tall windows above and below.
        RectCase{{1920, 1080}, {240, 0, 1440, 1080}}, RectCase{{1280, 720}, {160, 0, 960, 720}},
        RectCase{{800, 800}, {0, 100, 800, 600}}, RectCase{{641, 480}, {0, 0, 640, 480}},
        RectCase{{1000, 700}, {33, 0, 933, 700}}, RectCase{{0, 0}, {0, 0, 0, 0}}));

// The factors are separate for width and height, because 320 by 200 game pixels fill a 4:3 picture
// and so are not square.
struct FactorCase {
  Rect picture;
  Size max_texture;
  Size factors;
};

class WholeScaleFactors : public ::testing::TestWithParam<FactorCase> {};

TEST_P(WholeScaleFactors, SmallestWholeFactorsCoveringThePicture) {
  EXPECT_EQ(whole_scale_factors(GetParam().picture, GetParam().max_texture), GetParam().factors);
}

// Each factor is rounded up: 960 / 320 is 3, and 720 / 200 = 3.6 becomes 4. The texture limit is
// rounded down: 2048 / 320 gives 6 and 2048 / 200 gives 10, even though the picture would need 9
// and 11. An empty limit caps nothing.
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

// The default leaves some room: a desktop of 1920 by 1050 gets 3 here, though the fitting test
// below allows 4. The result never drops below 1, and an empty desktop gives the fallback.
TEST(DefaultWindowFactor, LargestStepThatFitsComfortably) {
  EXPECT_EQ(default_window_factor({1920, 1050}), 3);
  EXPECT_EQ(default_window_factor({2560, 1400}), 5);
  EXPECT_EQ(default_window_factor({3840, 2100}), 7);
  EXPECT_EQ(default_window_factor({1366, 728}), 2);
  // A desktop narrower than it is tall is limited by its width.
  EXPECT_EQ(default_window_factor({1080, 1920}), 3);
  EXPECT_EQ(default_window_factor({300, 200}), 1);
  EXPECT_EQ(default_window_factor({0, 0}), kFallbackWindowFactor);
  // Ties the two constants together: changing one without the other would change the 960 wide
  // fallback window.
  EXPECT_EQ(kFallbackWindowFactor * kWindowStep.w, 960);
}

TEST(FittingWindowFactor, AWindowLargerThanTheDesktopIsCutDownToTheLargestThatFits) {
  // The requested factor is an upper limit only: 16 is cut to 4, while 4 and 2 already fit and
  // come back unchanged.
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
  // Worked through: (640 - 160) * 640 / 960 = 320 and 360 * 400 / 720 = 200. Points on the bars
  // are held at the nearest edge of the picture.
  EXPECT_EQ(half_pixel_at(640, 360, picture), (HalfPixel{320, 200}));
  EXPECT_EQ(half_pixel_at(100, -5, picture), (HalfPixel{0, 0}));
  EXPECT_EQ(half_pixel_at(1250, 900, picture), (HalfPixel{639, 399}));
  // An empty picture has no size to divide by, so the centre of the grid is returned.
  EXPECT_EQ(half_pixel_at(640, 360, Rect{}), (HalfPixel{320, 200}));
}

TEST(ClampedHalfPixel, APositionOffTheScreenIsHeldAtItsEdge) {
  EXPECT_EQ(clamped_half_pixel(320, 200), (HalfPixel{320, 200}));
  // The extremes of a signed 16-bit value must clamp as cleanly as a position one step outside.
  EXPECT_EQ(clamped_half_pixel(-1, -32768), (HalfPixel{0, 0}));
  EXPECT_EQ(clamped_half_pixel(640, 32767), (HalfPixel{639, 399}));
}

TEST(HalfPixelAt, EveryGamePixelIsUnderItsOwnPartOfTheWindow) {
  // One picture with no bars, one whose width was rounded to 933, and one with bars above and
  // below.
  for (Rect picture : {Rect{0, 0, 960, 720}, Rect{33, 0, 933, 700}, Rect{0, 100, 800, 600}}) {
    double pixel_w = picture.w / 320.0;
    double pixel_h = picture.h / 200.0;
    for (int px = 0; px < 320; ++px) {
      double x = picture.x + (px + 0.5) * pixel_w;
      // A game pixel's middle lies on the border between its two half pixels, 2 * px and 2 * px +
      // 1. Halving accepts either, so a tiny rounding error in x does no harm.
      EXPECT_EQ(half_pixel_at(x, picture.y, picture).x / 2, px) << picture.w << " " << px;
    }
    for (int py = 0; py < 200; ++py) {
      double y = picture.y + (py + 0.5) * pixel_h;
      EXPECT_EQ(half_pixel_at(picture.x, y, picture).y / 2, py) << picture.h << " " << py;
    }
  }
}

TEST(OutputPointAt, IsTheMiddleOfItsHalfPixel) {
  for (Rect picture : {Rect{0, 0, 640, 480}, Rect{160, 0, 960, 720}, Rect{0, 100, 800, 600},
                       Rect{0, 0, 320, 240}}) {
    for (int x2 = 0; x2 < 640; ++x2) {
      OutputPoint point = output_point_at({x2, 200}, picture);
      // The round trip must return the same half pixel. In the 320 by 240 picture one window unit
      // spans two half pixels across, so this works only if the point keeps its fraction.
      ASSERT_EQ(half_pixel_at(point.x, point.y, picture), (HalfPixel{x2, 200}))
          << picture.w << " " << x2;
    }
    for (int y2 = 0; y2 < 400; ++y2) {
      OutputPoint point = output_point_at({320, y2}, picture);
      ASSERT_EQ(half_pixel_at(point.x, point.y, picture), (HalfPixel{320, y2}))
          << picture.h << " " << y2;
    }
  }
  // Positions outside the grid are clamped first: 700 becomes 639 and -3 becomes 0. One half pixel
  // here is 960 / 640 = 1.5 wide and 720 / 400 = 1.8 high, so the middles are at 1119.25 and 0.9.
  OutputPoint corner = output_point_at({700, -3}, Rect{160, 0, 960, 720});
  EXPECT_DOUBLE_EQ(corner.x, 160 + 639.5 * 1.5);
  EXPECT_DOUBLE_EQ(corner.y, 0.5 * 1.8);
}

}  // namespace
}  // namespace hosts
