// logo and swap: the two title pictures shown while the game loads, each in its own colours.
#include <cmath>

#include "display/sheet.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/colour_sets.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/menu_art.h"
#include "tools/artgen/tile_art.h"

namespace artgen {

namespace {

namespace logo = logo_colours;
namespace swap = swap_colours;

// A bevelled square tile: light edge top and left, dark edge bottom and right.
void title_tile(Canvas& c, Rect r, Colour light, Colour face, Colour dark, Colour outline) {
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
void symbol_tile(Canvas& c, Rect r, int symbol, Colour light, Colour face, Colour dark,
                 Colour outline) {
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
              std::span<const Colour> face_stops, Colour outline, Colour extrusion, Colour shine,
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
      Colour col = ramp(face_stops, t, x + px, y + py);
      if (top_edge || left_edge) col = shine;
      c.set(x + px, y + py, col);
    }
  }
}

}  // namespace

Sheet make_logo() {
  Sheet sheet("logo", ColourSet::kLogo, display::kPictureBufferSize);
  Canvas c(320, 200, logo::kGround);
  // A faint chequer of large squares: a board seen from far away.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      bool odd = ((x / 20) + (y / 20)) % 2 == 1;
      c.set(x, y, mix(logo::kGround, logo::kBlue1, odd ? 0.3 : 0.08, x, y));
    }
  }
  const Colour face[] = {logo::kPurple1, logo::kPurple2, logo::kPurple3, logo::kPurple4};
  headline(c, "SWAP", 6, 160, 10, face, logo::kBlack, logo::kTealDark, logo::kGround, 5);
  headline(c, "TILES", 6, 160, 62, face, logo::kBlack, logo::kTealDark, logo::kGround, 5);
  const Colour lights[6] = {logo::kWarm1, logo::kBlue1, logo::kPurple1,
                            logo::kWarm1, logo::kBlue1, logo::kPurple1};
  const Colour faces[6] = {logo::kWarm3, logo::kBlue2, logo::kPurple2,
                           logo::kWarm2, logo::kBlue3, logo::kPurple3};
  const Colour darks[6] = {logo::kWarm4, logo::kBlue3,    logo::kPurple4,
                           logo::kWarm4, logo::kTealDark, logo::kPurple5};
  for (int i = 0; i < 10; ++i) {
    int k = i % 6;
    symbol_tile(c, {11 + 30 * i, 120, 28, 28}, i % 6 + 1, lights[k], faces[k], darks[k],
                logo::kBlack);
  }
  fill_rect(c, {0, 156, 320, 2}, logo::kPurple5);
  fill_rect(c, {0, 158, 320, 42}, logo::kGround);
  for (int y = 158; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      c.set(x, y, mix(logo::kGround, logo::kBlue1, 0.12 + (y - 158) / 80.0, x, y));
    }
  }
  draw_text_centred(c, game_font(), "A PUZZLE OF COLOURED TILES", 161, 169, logo::kPurple1);
  draw_text_centred(c, game_font(), "A PUZZLE OF COLOURED TILES", 160, 168, logo::kPurple5);
  draw_text_centred(c, label_font(), "LOADING", 160, 184, logo::kTeal);
  sheet.put(1, c, Draw::kOpaque);
  return sheet;
}

Sheet make_swap() {
  Sheet sheet("swap", ColourSet::kSwap, display::kPictureBufferSize);
  Canvas c(320, 200, swap::kPurple);
  const Colour ground[] = {swap::kDarkPurple, swap::kPurple};
  vertical_gradient(c, c.bounds(), ground, 0.2, 1.0);
  struct Hue {
    Colour light, face, dark;
  };
  const Hue hues[4] = {{swap::kTeal1, swap::kTeal2, swap::kTeal3},
                       {swap::kBlue1, swap::kBlue2, swap::kBlue3},
                       {swap::kPink, swap::kRed, swap::kDarkRed},
                       {swap::kLightGrey, swap::kYellow, swap::kOchre}};
  constexpr int kSymbols[4] = {3, 1, 4, 6};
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
                  h.face, h.dark, swap::kBlack);
    }
  }
  // The two tiles of row 1, columns 2 and 3, halfway through their exchange.
  int ax = x0 + 2 * (size + 2);
  int ay = y0 + 1 * (size + 2);
  fill_rect(c, {ax, ay, 2 * size + 2, size}, swap::kDarkPurple);
  const int left = (2 + 2) % 4;
  const int right = (3 + 2) % 4;
  symbol_tile(c, {ax + 10, ay - 10, size, size}, kSymbols[left], hues[left].light, hues[left].face,
              hues[left].dark, swap::kBlack);
  symbol_tile(c, {ax + size + 2 - 10, ay + 10, size, size}, kSymbols[right], hues[right].light,
              hues[right].face, hues[right].dark, swap::kBlack);
  // Curved arrows over and under the pair, drawn as a shadow pass and then a colour pass.
  const double mid = ax + size + 1;
  auto arc_point = [&](int arc, double i) {
    double sign = arc == 0 ? 1.0 : -1.0;
    double base = arc == 0 ? ay - 16.0 : ay + size + 16.0;
    return Point{mid + sign * i * 1.4, base + sign * std::pow(i / 18.0, 2) * 10};
  };
  for (int pass = 0; pass < 2; ++pass) {
    double o = pass == 0 ? 1.0 : 0.0;
    Colour col = pass == 0 ? swap::kBlack : swap::kYellow;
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
  const Colour face[] = {swap::kLightGrey, swap::kYellow, swap::kOchre};
  headline(c, "SWAP TILES", 3, 160, 150, face, swap::kBlack, swap::kDarkPurple, swap::kLightGrey,
           3);
  draw_text_centred(c, label_font(), "GET READY", 160, 185, swap::kTeal1);
  sheet.put(1, c, Draw::kOpaque);
  return sheet;
}

}  // namespace artgen
