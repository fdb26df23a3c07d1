// A drawing surface and the shapes the artwork is made of. Every operation clips to the canvas,
// so pieces may be drawn partly outside it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace artgen {

// A pixel: a colour role of the sheet's colour set (tools/artgen/colour_sets.h), 0 and 1 in
// masks, a palette index once a target has mapped the roles. 0 is clear in every set.
using Colour = std::uint8_t;

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  int right() const { return x + w; }
  int bottom() const { return y + h; }
  Rect inset(int d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct Point {
  double x = 0;
  double y = 0;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, Colour fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Outside the canvas reads as colour 0.
  Colour at(int x, int y) const { return contains(x, y) ? pixels_[offset(x, y)] : 0; }
  void set(int x, int y, Colour c) {
    if (contains(x, y)) pixels_[offset(x, y)] = c;
  }
  std::span<const Colour> pixels() const { return pixels_; }

 private:
  std::size_t offset(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0;
  int height_ = 0;
  std::vector<Colour> pixels_;
};

// Hand-drawn pixels: one string per row, each character looked up in the legend; characters
// not in the legend are colour 0.
struct Legend {
  char ch;
  Colour c;
};
Canvas from_rows(std::initializer_list<std::string_view> rows,
                 std::initializer_list<Legend> legend);
// A mask with 'X' for 1.
Canvas mask_from_rows(std::initializer_list<std::string_view> rows);

// Ordered dithering: true where a pixel of a surface mixed with share `t` (0..1) of the second
// colour takes that colour. The 8 x 8 threshold pattern keeps mixes even and stable.
bool dither_on(double t, int x, int y);
Colour mix(Colour a, Colour b, double t, int x, int y);
// A position 0..1 along a ramp of colours, dithered between the two nearest stops.
Colour ramp(std::span<const Colour> stops, double t, int x, int y);

void fill_rect(Canvas& canvas, Rect r, Colour c);
void frame_rect(Canvas& canvas, Rect r, Colour c);
void hline(Canvas& canvas, int x0, int x1, int y, Colour c);
void vline(Canvas& canvas, int x, int y0, int y1, Colour c);
void line(Canvas& canvas, int x0, int y0, int x1, int y1, Colour c);
// A thick line: every pixel within `width / 2` of the segment.
void thick_line(Canvas& canvas, Point a, Point b, double width, Colour c);
// Light top and left edges, dark bottom and right edges, `thickness` pixels deep.
void bevel(Canvas& canvas, Rect r, Colour light, Colour dark, int thickness = 1);
// Pixels whose centre lies inside the ellipse (centre and radii in pixels).
void fill_ellipse(Canvas& canvas, Point centre, double rx, double ry, Colour c);
// The band between the ellipse and the one `thickness` pixels inside it.
void ring(Canvas& canvas, Point centre, double rx, double ry, double thickness, Colour c);
// Scanline fill of a simple polygon, sampled at pixel centres.
void fill_polygon(Canvas& canvas, std::span<const Point> points, Colour c);
// A gradient dithered along a ramp from top to bottom.
void vertical_gradient(Canvas& canvas, Rect r, std::span<const Colour> stops, double t0 = 0,
                       double t1 = 1);

// Copies `src` to (x, y); colour 0 is skipped when `transparent`.
void blit(Canvas& dst, const Canvas& src, int x, int y, bool transparent = true);
// Copies only the pixels of `src` that are not 0, all painted in `c`.
void stamp(Canvas& dst, const Canvas& src, int x, int y, Colour c);
Canvas cut(const Canvas& src, Rect r);
// The smallest part of `src` holding all its pixels that are not 0, with the full height kept.
Canvas trimmed(const Canvas& src);
Canvas scaled(const Canvas& src, int factor);
// Enlarges 2, 3, 4 or 6 times, rounding the stair steps of diagonal edges (the Scale2x and
// Scale3x rules), so large lettering made from small glyphs keeps smooth outlines.
Canvas smooth_scaled(const Canvas& src, int factor);

// Masks: canvases of 0 and 1. `grown` adds every pixel next to a set one (8 neighbours).
Canvas grown(const Canvas& mask);
Canvas shifted(const Canvas& mask, int dx, int dy);

}  // namespace artgen
