// Where the 320 x 200 picture goes in a window or a page and how the mouse maps back onto it. The
// picture was made for a 4:3 monitor, so it fills a 4:3 rectangle (pixels 1.2 times as tall as
// wide), centred with black bars on the sides that do not fit.
#pragma once

#include <cstdint>

#include "hosts/common/mouse_driver.h"

namespace hosts {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Rect&) const = default;
};

struct Size {
  int w = 0;
  int h = 0;
  bool operator==(const Size&) const = default;
};

// The window unit: one 4:3 step of the picture.
inline constexpr Size kWindowStep = {320, 240};
inline constexpr int kFallbackWindowFactor = 3;

// The largest 4:3 rectangle inside an output of that size (in pixels), centred.
Rect picture_rect(Size output);

// The intermediate picture is the 320 x 200 frame scaled up by these whole factors with
// nearest-neighbour sampling, the smallest such that it is at least as large as the picture's
// rectangle; smoothing it down to the rectangle then blurs each edge over at most one pixel.
// max_texture is the renderer's limit (0: none).
Size whole_scale_factors(Rect picture, Size max_texture);

// The window factor for a desktop whose usable area is that large: the largest multiple of
// 320 x 240 that leaves room for the window's frame (the fallback when the size is unknown).
int default_window_factor(Size usable_desktop);

// The largest window factor up to `wanted` whose window fits the usable area (at least 1;
// `wanted` when the size is unknown).
int fitting_window_factor(int wanted, Size usable_desktop);

// The game's mouse position in half pixels (0..639, 0..399, clamped) for a point of the
// output in pixels.
HalfPixel half_pixel_at(double output_x, double output_y, Rect picture);
// A position the game puts its mouse at, held on the screen as the driver holds it.
HalfPixel clamped_half_pixel(int x2, int y2);

// The other way: the point of the output at the middle of that half pixel (clamped to the
// picture), for putting the system cursor where the game's pointer is.
struct OutputPoint {
  double x = 0;
  double y = 0;
};
OutputPoint output_point_at(HalfPixel position, Rect picture);

}  // namespace hosts
