#include "hosts/common/view_geometry.h"

#include <algorithm>
#include <cmath>

#include "machine/machine.h"

namespace hosts {
namespace {

constexpr int kHalfPixelsX = 2 * machine::kScreenWidth;
constexpr int kHalfPixelsY = 2 * machine::kScreenHeight;

int whole_factor(int wanted, int source, int limit) {
  int factor = std::max(1, (wanted + source - 1) / source);
  if (limit > 0) factor = std::min(factor, std::max(1, limit / source));
  return factor;
}

int half_pixel(double offset, int extent, int half_pixels) {
  if (extent <= 0) return half_pixels / 2;
  double position = std::floor(offset * half_pixels / extent);
  return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(half_pixels - 1)));
}

double output_offset(int half_pixel, int extent, int half_pixels) {
  int clamped = std::clamp(half_pixel, 0, half_pixels - 1);
  return (clamped + 0.5) * extent / half_pixels;
}

}  // namespace

Rect picture_rect(Size output) {
  if (output.w <= 0 || output.h <= 0) return {};
  Rect rect;
  if (static_cast<long>(output.w) * kWindowStep.h >= static_cast<long>(output.h) * kWindowStep.w) {
    rect.h = output.h;
    rect.w = static_cast<int>(
        std::lround(output.h * static_cast<double>(kWindowStep.w) / kWindowStep.h));
  } else {
    rect.w = output.w;
    rect.h = static_cast<int>(
        std::lround(output.w * static_cast<double>(kWindowStep.h) / kWindowStep.w));
  }
  rect.w = std::min(rect.w, output.w);
  rect.h = std::min(rect.h, output.h);
  rect.x = (output.w - rect.w) / 2;
  rect.y = (output.h - rect.h) / 2;
  return rect;
}

Size whole_scale_factors(Rect picture, Size max_texture) {
  return {whole_factor(picture.w, machine::kScreenWidth, max_texture.w),
          whole_factor(picture.h, machine::kScreenHeight, max_texture.h)};
}

int default_window_factor(Size usable_desktop) {
  if (usable_desktop.w <= 0 || usable_desktop.h <= 0) return kFallbackWindowFactor;
  // A tenth of each side stays free for the window frame and whatever else is on the desktop.
  int by_width = usable_desktop.w * 9 / 10 / kWindowStep.w;
  int by_height = usable_desktop.h * 9 / 10 / kWindowStep.h;
  return std::max(1, std::min(by_width, by_height));
}

int fitting_window_factor(int wanted, Size usable_desktop) {
  if (usable_desktop.w <= 0 || usable_desktop.h <= 0) return wanted;
  int fits = std::min(usable_desktop.w / kWindowStep.w, usable_desktop.h / kWindowStep.h);
  return std::max(1, std::min(wanted, fits));
}

HalfPixel half_pixel_at(double output_x, double output_y, Rect picture) {
  return {half_pixel(output_x - picture.x, picture.w, kHalfPixelsX),
          half_pixel(output_y - picture.y, picture.h, kHalfPixelsY)};
}

HalfPixel clamped_half_pixel(int x2, int y2) {
  return {std::clamp(x2, 0, kHalfPixelsX - 1), std::clamp(y2, 0, kHalfPixelsY - 1)};
}

OutputPoint output_point_at(HalfPixel position, Rect picture) {
  return {picture.x + output_offset(position.x, picture.w, kHalfPixelsX),
          picture.y + output_offset(position.y, picture.h, kHalfPixelsY)};
}

}  // namespace hosts
