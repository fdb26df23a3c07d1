#include "tools/artgen/tile_art.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/artgen/colour_sets.h"

namespace artgen {

namespace {

using play_colours::kHighlight;
using play_colours::kInk;
using play_colours::kMarkGlow;
using play_colours::kMetalShade;
using play_colours::tile_face;
using play_colours::tile_shade;

// Circle, diamond, triangle, heart, cross, star: shapes that differ in outline, not only in
// size, so they can be named at a glance.
Canvas large_symbol(int colour) {
  switch (colour) {
    case 1:
      return mask_from_rows({"...XXX...", ".XXXXXXX.", ".XXXXXXX.", "XXXXXXXXX", "XXXXXXXXX",
                             "XXXXXXXXX", ".XXXXXXX.", ".XXXXXXX.", "...XXX..."});
    case 2:
      return mask_from_rows({"....X....", "...XXX...", "..XXXXX..", ".XXXXXXX.", "XXXXXXXXX",
                             ".XXXXXXX.", "..XXXXX..", "...XXX...", "....X...."});
    case 3:
      return mask_from_rows({"....X....", "...XXX...", "...XXX...", "..XXXXX..", "..XXXXX..",
                             ".XXXXXXX.", ".XXXXXXX.", "XXXXXXXXX", "XXXXXXXXX"});
    case 4:
      return mask_from_rows({".XX...XX.", "XXXX.XXXX", "XXXXXXXXX", "XXXXXXXXX", ".XXXXXXX.",
                             "..XXXXX..", "...XXX...", "....X....", "........."});
    case 5:
      return mask_from_rows({"...XXX...", "...XXX...", "...XXX...", "XXXXXXXXX", "XXXXXXXXX",
                             "XXXXXXXXX", "...XXX...", "...XXX...", "...XXX..."});
    default:
      return mask_from_rows({"....X....", "...XXX...", "...XXX...", "XXXXXXXXX", ".XXXXXXX.",
                             "..XXXXX..", ".XXXXXXX.", ".XXX.XXX.", "XX.....XX"});
  }
}

Canvas small_symbol(int colour) {
  switch (colour) {
    case 1:
      return mask_from_rows({"XXX", "X.X", "XXX"});
    case 2:
      return mask_from_rows({".X.", "X.X", ".X."});
    case 3:
      return mask_from_rows({"...", ".X.", "XXX"});
    case 4:
      return mask_from_rows({"X.X", "XXX", ".X."});
    case 5:
      return mask_from_rows({".X.", "XXX", ".X."});
    default:
      return mask_from_rows({"X.X", ".X.", "X.X"});
  }
}

}  // namespace

void draw_symbol(Canvas& canvas, int colour, Rect box, Colour c) {
  const double x = box.x;
  const double y = box.y;
  const double w = box.w;
  const double h = box.h;
  const double cx = x + w / 2;
  const double cy = y + h / 2;
  switch (colour) {
    case 1:
      fill_ellipse(canvas, {cx, cy}, w / 2, h / 2, c);
      break;
    case 2: {
      const Point p[] = {{cx, y}, {x + w, cy}, {cx, y + h}, {x, cy}};
      fill_polygon(canvas, p, c);
      break;
    }
    case 3: {
      const Point p[] = {{cx, y}, {x + w, y + h}, {x, y + h}};
      fill_polygon(canvas, p, c);
      break;
    }
    case 4: {
      double r = w / 4;
      fill_ellipse(canvas, {x + r, y + r * 1.05}, r, r * 1.05, c);
      fill_ellipse(canvas, {x + w - r, y + r * 1.05}, r, r * 1.05, c);
      const Point p[] = {{x, y + r * 1.2}, {x + w, y + r * 1.2}, {cx, y + h}};
      fill_polygon(canvas, p, c);
      break;
    }
    case 5: {
      double t = w / 3;
      fill_rect(canvas,
                {box.x + static_cast<int>(std::lround(t)), box.y,
                 static_cast<int>(std::lround(w - 2 * t)), box.h},
                c);
      fill_rect(canvas,
                {box.x, box.y + static_cast<int>(std::lround(h / 3)), box.w,
                 static_cast<int>(std::lround(h - 2 * (h / 3)))},
                c);
      break;
    }
    default: {
      std::vector<Point> p;
      for (int i = 0; i < 10; ++i) {
        double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        double r = i % 2 == 0 ? 1.0 : 0.45;
        p.push_back({cx + r * w / 2 * std::cos(a), cy + 0.08 * h + r * h / 2 * std::sin(a)});
      }
      fill_polygon(canvas, p, c);
      break;
    }
  }
}

Canvas symbol_mask(int colour, bool large) {
  return large ? large_symbol(colour) : small_symbol(colour);
}

Canvas plain_tile(int colour, int size) {
  play_colours::Role face = tile_face(colour);
  play_colours::Role shade = tile_shade(colour);
  Canvas t(size, size, face);
  int last = size - 1;
  hline(t, 0, last, last, kInk);
  vline(t, last, 0, last, kInk);
  if (size == 16) {
    hline(t, 0, 14, 0, kHighlight);
    vline(t, 0, 0, 14, kHighlight);
    hline(t, 1, 14, 14, shade);
    vline(t, 14, 1, 14, shade);
    hline(t, 2, 13, 13, shade);
    vline(t, 13, 2, 13, shade);
    t.set(1, 14, shade);
    t.set(14, 1, shade);
    stamp(t, symbol_mask(colour, true), 3, 3, shade);
  } else {
    hline(t, 0, 6, 0, kHighlight);
    vline(t, 0, 0, 6, kHighlight);
    hline(t, 1, 6, 6, shade);
    vline(t, 6, 1, 6, shade);
    stamp(t, symbol_mask(colour, false), 2, 2, shade);
  }
  return t;
}

Canvas empty_cell(int size) {
  Canvas t(size, size, kInk);
  if (size == 16) {
    hline(t, 2, 13, 14, kMetalShade);
    vline(t, 14, 2, 14, kMetalShade);
    t.set(7, 7, kMetalShade);
  } else {
    t.set(6, 6, kMetalShade);
  }
  return t;
}

Canvas cell_mark(int size) {
  Canvas t(size, size);
  int last = size - 2;
  frame_rect(t, {0, 0, last + 1, last + 1}, kHighlight);
  frame_rect(t, {1, 1, last - 1, last - 1}, kMarkGlow);
  if (size == 16) {
    frame_rect(t, {2, 2, last - 3, last - 3}, kInk);
  }
  return t;
}

Canvas empty_slot(int size) {
  Canvas t(size, size, kInk);
  int last = size - 1;
  if (size == 16) {
    frame_rect(t, {2, 2, 12, 12}, kMetalShade);
    fill_rect(t, {5, 5, 6, 6}, kMetalShade);
    hline(t, 0, last, last, kInk);
  } else {
    frame_rect(t, {1, 1, 6, 6}, kMetalShade);
  }
  return t;
}

Canvas sliding_tile(int colour, int size, int dx, int dy, int shift) {
  Canvas t = empty_cell(size);
  Canvas tile = plain_tile(colour, size);
  // The moving tile keeps the grid line of its cell, so the board stays ruled while it slides.
  Canvas moved(size, size);
  blit(moved, tile, dx * shift, dy * shift, false);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      bool covered = x - dx * shift >= 0 && x - dx * shift < size && y - dy * shift >= 0 &&
                     y - dy * shift < size;
      if (covered) t.set(x, y, moved.at(x, y));
    }
  }
  return t;
}

Canvas vanishing_tile(int colour, int size, int frame) {
  play_colours::Role face = tile_face(colour);
  play_colours::Role shade = tile_shade(colour);
  Canvas t = empty_cell(size);
  const int inner = size - 1;
  const double centre = (inner - 1) / 2.0;
  auto put = [&](int x, int y, Colour c) {
    if (x >= 0 && y >= 0 && x < inner && y < inner) t.set(x, y, c);
  };
  if (frame == 1) {
    Canvas tile = plain_tile(colour, size);
    for (int y = 0; y < inner; ++y) {
      for (int x = 0; x < inner; ++x) {
        Colour c = tile.at(x, y);
        t.set(x, y, c == shade ? Colour{face} : mix(c, kHighlight, 0.5, x, y));
      }
    }
    return t;
  }
  // A glowing core that shrinks while sparkles fly out along eight directions and fade.
  const double cores[7] = {0, 0, 0.38, 0.24, 0.1, 0, 0};
  double half = cores[frame] * inner;
  if (half > 0) {
    for (int y = 0; y < inner; ++y) {
      for (int x = 0; x < inner; ++x) {
        double d = std::hypot(x - centre, y - centre);
        if (d > half) continue;
        double depth = half - d;
        put(x, y, depth < 1.0 ? shade : depth < 2.0 ? face : kHighlight);
      }
    }
  }
  const double reach[7] = {0, 0, 0.34, 0.38, 0.42, 0.45, 0.47};
  const int rays = size == 16 ? 8 : 4;
  for (int i = 0; i < rays; ++i) {
    if (frame == 6 && i % 2 == 1) continue;
    double a = (size == 16 ? i * 45.0 + 22.5 : i * 90.0 + 45.0) * 3.14159265358979 / 180.0;
    double r = reach[frame] * inner * (i % 2 == 0 ? 1.0 : 0.85);
    int x = static_cast<int>(std::lround(centre + r * std::cos(a)));
    int y = static_cast<int>(std::lround(centre + r * std::sin(a)));
    bool big = size == 16 && frame <= 4;
    put(x, y, frame >= 5 ? face : kHighlight);
    if (big) {
      put(x - 1, y, face);
      put(x + 1, y, face);
      put(x, y - 1, face);
      put(x, y + 1, face);
    }
  }
  return t;
}

}  // namespace artgen
