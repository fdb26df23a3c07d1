// logo and swap: the two title pictures shown while the game loads (colour sets 2 and 3).
#include <cmath>

#include "display/sheet.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/menu_art.h"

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

// Big lettering: an extruded shadow, a dark outline and a face shaded along `face_stops`.
void headline(Canvas& c, std::string_view text, int scale, int cx, int y,
              std::span<const Index> face_stops, Index outline, Index extrusion, Index shine,
              int depth) {
  Canvas mask = big_text_mask(text, scale, scale / 2 + 1);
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
  const Index sky[] = {0, 7};
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      double t = 0.15 + 0.55 * std::abs(y - 100) / 100.0;
      c.set(x, y, ramp(sky, t, x, y));
    }
  }
  // A band of tiles behind the title.
  const Index lights[6] = {3, 7, 10, 3, 7, 10};
  const Index faces[6] = {5, 8, 11, 4, 9, 12};
  const Index darks[6] = {6, 9, 13, 6, 1, 14};
  for (int i = 0; i < 12; ++i) {
    int x = 4 + 26 * i;
    int k = i % 6;
    title_tile(c, {x, 126, 24, 24}, lights[k], faces[k], darks[k], 15);
  }
  const Index face[] = {10, 11, 12, 13};
  headline(c, "SWAP", 6, 160, 14, face, 15, 1, 0, 5);
  headline(c, "TILES", 6, 160, 66, face, 15, 1, 0, 5);
  const Index band[] = {2};
  horizontal_gradient(c, {0, 160, 320, 1}, band);
  draw_text_centred(c, game_font(), "A PUZZLE OF COLOURED TILES", 161, 171, 0);
  draw_text_centred(c, game_font(), "A PUZZLE OF COLOURED TILES", 160, 170, 14);
  draw_text_centred(c, label_font(), "LOADING", 160, 186, 1);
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
  const int cols = 7;
  const int rows = 4;
  const int size = 30;
  int x0 = 160 - cols * (size + 2) / 2;
  int y0 = 18;
  for (int r = 0; r < rows; ++r) {
    for (int col = 0; col < cols; ++col) {
      if (r == 1 && (col == 2 || col == 3)) continue;
      const Hue& h = hues[(r * 3 + col * 2 + (r * col) % 2) % 4];
      title_tile(c, {x0 + col * (size + 2), y0 + r * (size + 2), size, size}, h.light, h.face,
                 h.dark, 15);
    }
  }
  // The two tiles of row 1, columns 2 and 3, halfway through their exchange.
  int ax = x0 + 2 * (size + 2);
  int ay = y0 + 1 * (size + 2);
  fill_rect(c, {ax, ay, 2 * size + 2, size}, 8);
  title_tile(c, {ax + 10, ay - 10, size, size}, hues[2].light, hues[2].face, hues[2].dark, 15);
  title_tile(c, {ax + size + 2 - 10, ay + 10, size, size}, hues[3].light, hues[3].face,
             hues[3].dark, 15);
  // Curved arrows over and under the pair.
  const double mid = ax + size + 1;
  for (int i = -18; i <= 18; ++i) {
    double px = mid + i * 1.4;
    double py = ay - 16 + std::pow(i / 18.0, 2) * 10;
    fill_ellipse(c, {px, py}, 1.5, 1.5, 13);
    double qx = mid - i * 1.4;
    double qy = ay + size + 16 - std::pow(i / 18.0, 2) * 10;
    fill_ellipse(c, {qx, qy}, 1.5, 1.5, 13);
  }
  const Point right_head[] = {{mid + 28, ay - 12.0}, {mid + 20, ay - 14.0}, {mid + 26, ay - 4.0}};
  fill_polygon(c, right_head, 13);
  const Point left_head[] = {
      {mid - 28, ay + size + 12.0}, {mid - 20, ay + size + 14.0}, {mid - 26, ay + size + 4.0}};
  fill_polygon(c, left_head, 13);
  const Index face[] = {12, 13, 14};
  headline(c, "SWAP TILES", 3, 160, 150, face, 15, 8, 12, 3);
  draw_text_centred(c, label_font(), "GET READY", 160, 185, 1);
  sheet.put(1, c, Draw::Opaque);
  return sheet;
}

}  // namespace artgen
