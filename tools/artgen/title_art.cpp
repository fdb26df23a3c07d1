// logo and swap: the two title pictures shown while the game loads (colour sets 2 and 3).
#include <cmath>

#include "display/sheet.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/menu_art.h"
#include "tools/artgen/tile_art.h"

namespace artgen {

namespace {

// A bevelled square tile: light edge top and left, dark edge bottom and right.
void title_tile(Canvas& c, Rect r, Index light, Index face, Index dark, Index outline) {
  fill_rect(c, r, face);
  frame_rect(c, r, outline);
  Rect in = r.inset(1);
  for (int i = 0; i < 2; ++i) {
    Rect k = in.inset(i);
    hline(c, k.x, k.right() - 2, k.y, light);
    vline(c, k.x, k.y, k.bottom() - 2, light);
    hline(c, k.x + 1, k.right() - 1, k.bottom() - 1, dark);
    vline(c, k.right() - 1, k.y + 1, k.bottom() - 1, dark);
  }
}

// A title tile carrying the symbol of one of the game's colours, engraved in its dark shade.
void symbol_tile(Canvas& c, Rect r, int symbol, Index light, Index face, Index dark,
                 Index outline) {
  title_tile(c, r, light, face, dark, outline);
  int side = r.w * 9 / 16;
  Rect box{r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side};
  Canvas mark(c.width(), c.height());
  draw_symbol(mark, symbol, box, 1);
  stamp(c, shifted(mark, 1, 1), 0, 0, light);
  stamp(c, mark, 0, 0, dark);
}

// Big lettering: an extruded shadow, a dark outline and a face shaded along `face_stops`.
void headline(Canvas& c, std::string_view text, int scale, int cx, int y,
              std::span<const Index> face_stops, Index outline, Index extrusion, Index shine,
              int depth) {
  Canvas mask = big_text_mask(text, scale, scale / 2 + 1, true);
  int x = cx - mask.width() / 2;
  Canvas outer = grown(mask);
  for (int d = depth; d >= 1; --d) stamp(c, outer, x + d, y + d, extrusion);
  stamp(c, outer, x, y, outline);
  for (int py = 0; py < mask.height(); ++py) {
    double t = static_cast<double>(py) / (mask.height() - 1);
    for (int px = 0; px < mask.width(); ++px) {
      if (mask.at(px, py) == 0) continue;
      bool top_edge = mask.at(px, py - 1) == 0;
      bool left_edge = mask.at(px - 1, py) == 0;
      Index col = ramp(face_stops, t, x + px, y + py);
      if (top_edge || left_edge) col = shine;
      c.set(x + px, y + py, col);
    }
  }
}

}  // namespace

Sheet make_logo() {
  // Colour set 2: 0 light grey ground, 1-2 teals, 3-6 tan to red-orange, 7-9 blues,
  // 10-14 purples from light to dark, 15 black.
  Sheet sheet("logo", 2, display::kPictureBufferSize);
  Canvas c(320, 200, 0);
  // A faint chequer of large squares: a board seen from far away.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      bool odd = ((x / 20) + (y / 20)) % 2 == 1;
      c.set(x, y, mix(0, 7, odd ? 0.3 : 0.08, x, y));
    }
  }
  const Index face[] = {10, 11, 12, 13};
  headline(c, "SWAP", 6, 160, 10, face, 15, 1, 0, 5);
  headline(c, "TILES", 6, 160, 62, face, 15, 1, 0, 5);
  const Index lights[6] = {3, 7, 10, 3, 7, 10};
  const Index faces[6] = {5, 8, 11, 4, 9, 12};
  const Index darks[6] = {6, 9, 13, 6, 1, 14};
  for (int i = 0; i < 10; ++i) {
    int k = i % 6;
    symbol_tile(c, {11 + 30 * i, 120, 28, 28}, i % 6 + 1, lights[k], faces[k], darks[k], 15);
  }
  fill_rect(c, {0, 156, 320, 2}, 14);
  fill_rect(c, {0, 158, 320, 42}, 0);
  for (int y = 158; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) c.set(x, y, mix(0, 7, 0.12 + (y - 158) / 80.0, x, y));
  }
  draw_text_centred(c, game_font(), "A PUZZLE OF COLOURED TILES", 161, 169, 10);
  draw_text_centred(c, game_font(), "A PUZZLE OF COLOURED TILES", 160, 168, 14);
  draw_text_centred(c, label_font(), "LOADING", 160, 184, 2);
  sheet.put(1, c, Draw::Opaque);
  return sheet;
}

Sheet make_swap() {
  // Colour set 3: 0 purple, 1-3 teals, 4-6 blues, 7 pink, 8 dark purple, 9-10 reds,
  // 11 brown, 12 light grey, 13 yellow, 14 ochre, 15 black.
  Sheet sheet("swap", 3, display::kPictureBufferSize);
  Canvas c(320, 200, 0);
  const Index ground[] = {8, 0};
  vertical_gradient(c, c.bounds(), ground, 0.2, 1.0);
  struct Hue {
    Index light, face, dark;
  };
  const Hue hues[4] = {{1, 2, 3}, {4, 5, 6}, {7, 9, 10}, {12, 13, 14}};
  const int kSymbols[4] = {3, 1, 4, 6};
  const int cols = 7;
  const int rows = 4;
  const int size = 30;
  int x0 = 160 - cols * (size + 2) / 2;
  int y0 = 18;
  for (int r = 0; r < rows; ++r) {
    for (int col = 0; col < cols; ++col) {
      if (r == 1 && (col == 2 || col == 3)) continue;
      int k = (col + 2 * r) % 4;
      const Hue& h = hues[k];
      symbol_tile(c, {x0 + col * (size + 2), y0 + r * (size + 2), size, size}, kSymbols[k], h.light,
                  h.face, h.dark, 15);
    }
  }
  // The two tiles of row 1, columns 2 and 3, halfway through their exchange.
  int ax = x0 + 2 * (size + 2);
  int ay = y0 + 1 * (size + 2);
  fill_rect(c, {ax, ay, 2 * size + 2, size}, 8);
  const int left = (2 + 2) % 4;
  const int right = (3 + 2) % 4;
  symbol_tile(c, {ax + 10, ay - 10, size, size}, kSymbols[left], hues[left].light, hues[left].face,
              hues[left].dark, 15);
  symbol_tile(c, {ax + size + 2 - 10, ay + 10, size, size}, kSymbols[right], hues[right].light,
              hues[right].face, hues[right].dark, 15);
  // Curved arrows over and under the pair, drawn as a shadow pass and then a colour pass.
  const double mid = ax + size + 1;
  auto arc_point = [&](int arc, double i) {
    double sign = arc == 0 ? 1.0 : -1.0;
    double base = arc == 0 ? ay - 16.0 : ay + size + 16.0;
    return Point{mid + sign * i * 1.4, base + sign * std::pow(i / 18.0, 2) * 10};
  };
  for (int pass = 0; pass < 2; ++pass) {
    double o = pass == 0 ? 1.0 : 0.0;
    Index col = pass == 0 ? 15 : 13;
    for (int arc = 0; arc < 2; ++arc) {
      for (int i = -18; i <= 18; ++i) {
        Point p = arc_point(arc, i);
        fill_ellipse(c, {p.x + o, p.y + o}, 2.0, 2.0, col);
      }
      Point end = arc_point(arc, 18);
      Point before = arc_point(arc, 17);
      double dx = end.x - before.x;
      double dy = end.y - before.y;
      double len = std::hypot(dx, dy);
      dx /= len;
      dy /= len;
      const Point head[] = {{end.x + dx * 8 + o, end.y + dy * 8 + o},
                            {end.x - dy * 5.5 + o, end.y + dx * 5.5 + o},
                            {end.x + dy * 5.5 + o, end.y - dx * 5.5 + o}};
      fill_polygon(c, head, col);
    }
  }
  const Index face[] = {12, 13, 14};
  headline(c, "SWAP TILES", 3, 160, 150, face, 15, 8, 12, 3);
  draw_text_centred(c, label_font(), "GET READY", 160, 185, 1);
  sheet.put(1, c, Draw::Opaque);
  return sheet;
}

}  // namespace artgen
