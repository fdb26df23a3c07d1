// dsm1 and dsm2: the menu background and the menu pictures, in the menu colours. Pictures drawn
// opaque over the background are cut from a mock-up of their screen, so their edges match the
// background they cover.
#include "tools/artgen/menu_art.h"

#include <cmath>
#include <numbers>

#include "display/sheet.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/colour_sets.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/tile_art.h"

namespace artgen {

namespace {

using menu_colours::kBlack;
using menu_colours::kBlue;
using menu_colours::kFace;
using menu_colours::kGreen;
using menu_colours::kHighlight;
using menu_colours::kInk;
using menu_colours::kRamp;
using menu_colours::kRed;
using menu_colours::kShade;
using menu_colours::kYellow;
using menu_colours::tile_hue;

constexpr Rect kFrame{38, 23, 242, 170};

void raised(Canvas& c, Rect r, Colour face, int depth = 2) {
  fill_rect(c, r, face);
  frame_rect(c, r, kBlack);
  bevel(c, r.inset(1), kHighlight, kInk, 1);
  if (depth > 1) bevel(c, r.inset(2), kFace == face ? kHighlight : kRamp[5], kShade, 1);
}

Canvas menu_background() {
  Canvas c(320, 200);
  const Colour outer[] = {kRamp[4], kRamp[3], kRamp[2], kRamp[1], kRamp[0]};
  vertical_gradient(c, c.bounds(), outer);
  // A raised ridge around a recessed, darker field.
  Rect ridge{kFrame.x - 3, kFrame.y - 3, kFrame.w + 6, kFrame.h + 6};
  frame_rect(c, ridge, kBlack);
  bevel(c, ridge.inset(1), kRamp[5], kRamp[0], 1);
  frame_rect(c, ridge.inset(2), kRamp[3]);
  bevel(c, kFrame, kRamp[0], kRamp[5], 1);
  const Colour inner[] = {kRamp[0], kRamp[1], kRamp[2]};
  vertical_gradient(c, kFrame.inset(1), inner);
  // A strip of small tiles under the top edge of the screen.
  for (int i = 0; i < 19; ++i) {
    int x = 8 + 16 * i;
    Rect t{x + 1, 5, 12, 12};
    Colour hue = tile_hue(i % 6 + 1);
    fill_rect(c, t, hue);
    frame_rect(c, t, kInk);
    hline(c, t.x + 1, t.right() - 2, t.y + 1, kHighlight);
    vline(c, t.x + 1, t.y + 1, t.bottom() - 2, kHighlight);
  }
  return c;
}

// --- icons ------------------------------------------------------------------------------------

void play_icon(Canvas& c, int x, int y) {
  const Point outline[] = {{x + 6.0, y + 1.0}, {x + 24.0, y + 12.0}, {x + 6.0, y + 23.0}};
  fill_polygon(c, outline, kInk);
  const Point body[] = {{x + 8.0, y + 4.5}, {x + 20.5, y + 12.0}, {x + 8.0, y + 19.5}};
  fill_polygon(c, body, kGreen);
  line(c, x + 8, y + 5, x + 8, y + 18, kHighlight);
}

void gear_icon(Canvas& c, int x, int y) {
  const double cx = x + 14.0;
  const double cy = y + 12.0;
  Canvas body(28, 25);
  for (int py = 0; py < 25; ++py) {
    for (int px = 0; px < 28; ++px) {
      double dx = px + x + 0.5 - cx;
      double dy = (py + y + 0.5 - cy) * 1.15;
      double d = std::sqrt(dx * dx + dy * dy);
      double a = std::atan2(dy, dx) + std::numbers::pi;
      bool tooth = std::fmod(a * 8 / (2 * std::numbers::pi) + 0.25, 1.0) < 0.5;
      if (d <= (tooth ? 11.5 : 8.5) && d > 3.2) body.set(px, py, 1);
    }
  }
  stamp(c, grown(body), x, y, kInk);
  for (int py = 0; py < 25; ++py) {
    for (int px = 0; px < 28; ++px) {
      if (body.at(px, py) == 0) continue;
      bool lit = body.at(px - 1, py) == 0 || body.at(px, py - 1) == 0;
      bool shaded = body.at(px + 1, py) == 0 || body.at(px, py + 1) == 0;
      c.set(x + px, y + py, lit ? kHighlight : shaded ? kInk : kBlue);
    }
  }
}

void floppy_icon(Canvas& c, int x, int y, bool saving) {
  Rect body{x + 3, y + 5, 20, 20};
  fill_rect(c, body, kBlue);
  frame_rect(c, body, kInk);
  c.set(body.right() - 1, body.y, kBlack);
  line(c, body.right() - 3, body.y, body.right() - 1, body.y + 2, kInk);
  fill_rect(c, {x + 8, y + 6, 10, 6}, kFace);
  fill_rect(c, {x + 14, y + 7, 2, 4}, kInk);
  fill_rect(c, {x + 6, y + 15, 14, 9}, kHighlight);
  hline(c, x + 8, x + 17, y + 18, kShade);
  hline(c, x + 8, x + 15, y + 21, kShade);
  // The arrow shows the direction of the data: into the disk or out of it.
  int ax = x + 22;
  Colour arrow = saving ? kRed : kGreen;
  if (saving) {
    fill_rect(c, {ax - 1, y, 4, 6}, arrow);
    const Point head[] = {{ax - 4.0, y + 6.0}, {ax + 6.0, y + 6.0}, {ax + 1.0, y + 11.0}};
    fill_polygon(c, head, arrow);
  } else {
    const Point head[] = {{ax - 4.0, y + 5.0}, {ax + 6.0, y + 5.0}, {ax + 1.0, y + 0.0}};
    fill_polygon(c, head, arrow);
    fill_rect(c, {ax - 1, y + 5, 4, 6}, arrow);
  }
}

void quit_icon(Canvas& c, int x, int y) {
  const double cx = x + 14.0;
  const double cy = y + 12.0;
  std::vector<Point> octagon;
  for (int i = 0; i < 8; ++i) {
    double a = (i + 0.5) * std::numbers::pi / 4;
    octagon.push_back({cx + 11.5 * std::cos(a), cy + 11.5 * std::sin(a)});
  }
  fill_polygon(c, octagon, kInk);
  for (Point& p : octagon) p = {cx + (p.x - cx) * 0.85, cy + (p.y - cy) * 0.85};
  fill_polygon(c, octagon, kRed);
  thick_line(c, {cx - 5, cy - 5}, {cx + 5, cy + 5}, 3.2, kHighlight);
  thick_line(c, {cx - 5, cy + 5}, {cx + 5, cy - 5}, 3.2, kHighlight);
}

// A main-menu button, 34 x 42, with a shadow on the background below and to the right.
void menu_button(Canvas& c, int x, int y, int which) {
  for (int i = 2; i < 44; ++i) {
    c.set(x + 34, y + i, kRamp[0]);
    c.set(x + 35, y + i, kRamp[0]);
  }
  hline(c, x + 2, x + 35, y + 42, kRamp[0]);
  hline(c, x + 2, x + 35, y + 43, kRamp[0]);
  Rect r{x, y, 34, 42};
  fill_rect(c, r, kFace);
  frame_rect(c, r, kBlack);
  bevel(c, r.inset(1), kHighlight, kShade, 2);
  const char* labels[5] = {"PLAY", "SETUP", "SAVE", "LOAD", "QUIT"};
  switch (which) {
    case 0:
      play_icon(c, x + 3, y + 4);
      break;
    case 1:
      gear_icon(c, x + 3, y + 4);
      break;
    case 2:
    case 3:
      floppy_icon(c, x + 2, y + 3, which == 2);
      break;
    default:
      quit_icon(c, x + 3, y + 4);
      break;
  }
  draw_text_centred(c, label_font(), labels[which], x + 17, y + 32, kBlack);
}

// --- settings boxes ---------------------------------------------------------------------------

constexpr int kBoxW = 32;
constexpr int kBoxH = 26;

// The two-pixel ring around a box: the mark sprites redraw exactly these pixels.
void box_ring(Canvas& c, int x, int y, bool on) {
  Rect r{x, y, kBoxW, kBoxH};
  if (on) {
    frame_rect(c, r, kYellow);
    frame_rect(c, r.inset(1), kYellow);
    c.set(x + 1, y + 1, kHighlight);
    c.set(x + kBoxW - 2, y + 1, kHighlight);
    c.set(x + 1, y + kBoxH - 2, kHighlight);
    c.set(x + kBoxW - 2, y + kBoxH - 2, kHighlight);
  } else {
    frame_rect(c, r, kInk);
    bevel(c, r.inset(1), kHighlight, kShade, 1);
    c.set(x + kBoxW - 2, y + 1, kFace);
    c.set(x + 1, y + kBoxH - 2, kFace);
  }
}

// `ink` is black in the opaque settings picture; transparent sprites cannot show black and use
// the dark grey ink.
void box_body(Canvas& c, int x, int y, std::string_view caption, Colour ink) {
  fill_rect(c, {x, y, kBoxW, kBoxH}, kFace);
  box_ring(c, x, y, false);
  draw_text_centred(c, caption_font(), caption, x + 16, y + 19, ink);
}

void small_tile1(Canvas& c, Rect r, Colour hue) {
  fill_rect(c, r, hue);
  hline(c, r.x, r.right() - 1, r.y, kHighlight);
  vline(c, r.x, r.y, r.bottom() - 1, kHighlight);
  hline(c, r.x, r.right() - 1, r.bottom() - 1, kInk);
  vline(c, r.right() - 1, r.y, r.bottom() - 1, kInk);
}

void shape_icon(Canvas& c, int x, int y, int shape) {
  switch (shape) {
    case 0:
      for (int i = 0; i < 4; ++i) {
        small_tile1(c, {x + 8 + 8 * (i % 2), y + 3 + 7 * (i / 2), 8, 7}, tile_hue(i + 1));
      }
      break;
    case 1:
      for (int i = 0; i < 16; ++i) {
        small_tile1(c, {x + 8 + 4 * (i % 4), y + 3 + 3 * (i / 4) + (i / 4 > 1 ? 1 : 0), 4, 4},
                    tile_hue((i + i / 4) % 6 + 1));
      }
      break;
    case 2:
      for (int i = 0; i < 5; ++i) {
        bool up = i % 2 == 0;
        double left = x + 4 + 4.5 * i;
        Point tri[3];
        if (up) {
          tri[0] = {left, y + 15.0};
          tri[1] = {left + 9, y + 15.0};
          tri[2] = {left + 4.5, y + 3.0};
        } else {
          tri[0] = {left, y + 3.0};
          tri[1] = {left + 9, y + 3.0};
          tri[2] = {left + 4.5, y + 15.0};
        }
        fill_polygon(c, tri, tile_hue(i + 1));
      }
      break;
    default: {
      // Flat-topped cells as a honeycomb: two high, one low between them.
      const double r = 5.0;
      const Point centres[3] = {{x + 16.0 - 1.5 * r, y + 6.5},
                                {x + 16.0 + 1.5 * r, y + 6.5},
                                {x + 16.0, y + 6.5 + 0.87 * r}};
      for (int i = 0; i < 3; ++i) {
        Point outer[6];
        Point inner[6];
        for (int k = 0; k < 6; ++k) {
          double a = k * std::numbers::pi / 3;
          outer[k] = {centres[i].x + (r + 0.6) * std::cos(a),
                      centres[i].y + (r + 0.6) * 0.87 * std::sin(a)};
          inner[k] = {centres[i].x + (r - 0.6) * std::cos(a),
                      centres[i].y + (r - 0.6) * 0.87 * std::sin(a)};
        }
        fill_polygon(c, outer, kInk);
        fill_polygon(c, inner, tile_hue(i + 2));
      }
      break;
    }
  }
}

void option_icon(Canvas& c, int x, int y, int option) {
  switch (option) {
    case 0: {  // compaction: a tile falling onto a row
      small_tile1(c, {x + 12, y + 2, 8, 6}, tile_hue(4));
      fill_rect(c, {x + 15, y + 8, 2, 2}, kInk);
      const Point head[] = {{x + 12.0, y + 9.5}, {x + 20.0, y + 9.5}, {x + 16.0, y + 13.0}};
      fill_polygon(c, head, kInk);
      for (int i = 0; i < 3; ++i) small_tile1(c, {x + 6 + 7 * i, y + 13, 7, 4}, tile_hue(i + 1));
      break;
    }
    case 1: {  // competition: a cup
      const Point cup[] = {
          {x + 9.0, y + 2.0}, {x + 23.0, y + 2.0}, {x + 20.0, y + 10.0}, {x + 12.0, y + 10.0}};
      fill_polygon(c, cup, kYellow);
      ring(c, {x + 9.0, y + 5.5}, 3.0, 3.0, 1.2, kYellow);
      ring(c, {x + 23.0, y + 5.5}, 3.0, 3.0, 1.2, kYellow);
      fill_rect(c, {x + 15, y + 10, 2, 3}, kYellow);
      fill_rect(c, {x + 11, y + 13, 10, 3}, kInk);
      vline(c, x + 11, y + 3, y + 8, kHighlight);
      break;
    }
    case 2: {  // training: a dumbbell
      fill_rect(c, {x + 8, y + 8, 16, 2}, kInk);
      fill_rect(c, {x + 5, y + 3, 4, 12}, kBlue);
      fill_rect(c, {x + 23, y + 3, 4, 12}, kBlue);
      vline(c, x + 5, y + 3, y + 14, kHighlight);
      vline(c, x + 23, y + 3, y + 14, kHighlight);
      break;
    }
    case 3: {  // reserve: a rack of spare tiles
      fill_rect(c, {x + 5, y + 14, 22, 2}, kInk);
      for (int i = 0; i < 3; ++i) {
        small_tile1(c, {x + 6 + 7 * i, y + (i == 1 ? 3 : 8), 6, 6}, tile_hue(i + 3));
      }
      break;
    }
    case 4: {  // score: columns of beads, as the play screen counts them
      const int counts[3] = {2, 4, 3};
      const Colour hues[3] = {kYellow, kBlue, kGreen};
      for (int col = 0; col < 3; ++col) {
        int bx = x + 7 + 7 * col;
        vline(c, bx + 2, y + 2, y + 16, kInk);
        for (int b = 0; b < counts[col]; ++b) {
          int by = y + 14 - 3 * b;
          fill_rect(c, {bx, by, 5, 2}, hues[col]);
          hline(c, bx + 1, bx + 3, by - 1, hues[col]);
          c.set(bx + 1, by, kHighlight);
        }
      }
      hline(c, x + 5, x + 26, y + 17, kInk);
      break;
    }
    default: {  // clock
      fill_ellipse(c, {x + 16.0, y + 9.0}, 8.0, 7.5, kInk);
      fill_ellipse(c, {x + 16.0, y + 9.0}, 6.8, 6.3, kHighlight);
      vline(c, x + 16, y + 4, y + 9, kInk);
      hline(c, x + 16, x + 19, y + 9, kInk);
      c.set(x + 16, y + 3, kRed);
      break;
    }
  }
}

struct BoxSpot {
  int x, y;
};
constexpr BoxSpot kBoxes[10] = {{60, 29}, {101, 29}, {142, 29}, {183, 29}, {224, 29},
                                {60, 56}, {101, 56}, {142, 56}, {183, 56}, {224, 56}};

void settings_boxes(Canvas& c) {
  const char* captions[10] = {"LARGE",   "SMALL", "TRI",     "HEX",   "FALL",
                              "CONTEST", "TRAIN", "RESERVE", "SCORE", "CLOCK"};
  for (int i = 0; i < 10; ++i) {
    box_body(c, kBoxes[i].x, kBoxes[i].y, captions[i], kBlack);
    if (i < 4) {
      shape_icon(c, kBoxes[i].x, kBoxes[i].y, i);
    } else {
      option_icon(c, kBoxes[i].x, kBoxes[i].y, i - 4);
    }
  }
}

Canvas mark(bool on) {
  Canvas c(kBoxW, kBoxH);
  box_ring(c, 0, 0, on);
  return c;
}

// A rocker switch: the knob right and lit in the colour's hue when on.
Canvas colour_toggle(int colour) {
  Canvas c(kBoxW, kBoxH);
  box_body(c, 0, 0, colour == 0 ? "OFF" : "ON", kInk);
  if (colour != 0) box_ring(c, 0, 0, true);
  Rect slot{5, 5, 22, 10};
  fill_rect(c, slot, kInk);
  bevel(c, slot, kShade, kHighlight, 1);
  Rect knob = colour == 0 ? Rect{7, 6, 10, 8} : Rect{15, 6, 10, 8};
  Colour hue = colour == 0 ? kShade : tile_hue(colour);
  fill_rect(c, knob, hue);
  frame_rect(c, knob, kInk);
  hline(c, knob.x + 1, knob.right() - 2, knob.y + 1, kHighlight);
  return c;
}

Canvas colour_sample(int colour) {
  Canvas c(24, 26);
  Colour hue = tile_hue(colour);
  Rect r{0, 1, 24, 24};
  fill_rect(c, r, hue);
  frame_rect(c, r, kInk);
  hline(c, 1, 22, 2, kHighlight);
  vline(c, 1, 2, 23, kHighlight);
  hline(c, 1, 22, 23, kInk);
  vline(c, 22, 2, 23, kInk);
  Canvas sym(24, 26);
  draw_symbol(sym, colour, {5, 6, 14, 14}, 1);
  stamp(c, grown(sym), 0, 0, kInk);
  stamp(c, sym, 0, 0, kHighlight);
  return c;
}

// The arrow button right of the field, raised or pressed.
void arrow_button(Canvas& c, bool pressed) {
  Rect r{284, 71, 33, 28};
  fill_rect(c, r, kFace);
  frame_rect(c, r, kBlack);
  if (pressed) {
    bevel(c, r.inset(1), kInk, kHighlight, 1);
    bevel(c, r.inset(2), kShade, kFace, 1);
  } else {
    bevel(c, r.inset(1), kHighlight, kShade, 2);
  }
  int o = pressed ? 1 : 0;
  const Point arrow[] = {{r.x + 6.0 + o, r.y + 10.0 + o},  {r.x + 16.0 + o, r.y + 10.0 + o},
                         {r.x + 16.0 + o, r.y + 4.0 + o},  {r.x + 28.0 + o, r.y + 14.0 + o},
                         {r.x + 16.0 + o, r.y + 24.0 + o}, {r.x + 16.0 + o, r.y + 18.0 + o},
                         {r.x + 6.0 + o, r.y + 18.0 + o}};
  std::vector<Point> shadow;
  for (const Point& p : arrow) shadow.push_back({p.x + 1, p.y + 1});
  fill_polygon(c, shadow, kInk);
  fill_polygon(c, arrow, pressed ? kGreen : kYellow);
}

// Two halves of one plate that open from the row between them.
Canvas panel_pair(int width, std::string_view title, std::string_view line1,
                  std::string_view line2) {
  Canvas c(width, 68);
  Rect r{0, 0, width, 68};
  raised(c, r, kRamp[3]);
  Rect field = r.inset(4);
  const Colour stops[] = {kRamp[1], kRamp[0], kRamp[1]};
  vertical_gradient(c, field, stops);
  bevel(c, field, kRamp[0], kRamp[5], 1);
  Canvas big = big_text_mask(title, 2, 1, true);
  int tx = (width - big.width()) / 2;
  stamp(c, big, tx + 2, 11, kBlack);
  for (int y = 0; y < big.height(); ++y) {
    for (int x = 0; x < big.width(); ++x) {
      if (big.at(x, y) == 0) continue;
      Colour col = y < 5 ? kHighlight : y < 10 ? kYellow : kRed;
      c.set(tx + x, 9 + y, col);
    }
  }
  draw_text_centred(c, label_font(), line1, width / 2 + 1, 39, kBlack);
  draw_text_centred(c, label_font(), line1, width / 2, 38, kHighlight);
  draw_text_centred(c, label_font(), line2, width / 2 + 1, 50, kBlack);
  draw_text_centred(c, label_font(), line2, width / 2, 49, kRamp[5]);
  return c;
}

// The part of a screen that a picture placed at `place` covers when opaque pictures land at x
// rounded down to a multiple of `step`: from the column it lands on, in whole 16-pixel units.
Rect landing(Rect place, int step) {
  int x = place.x - place.x % step;
  return {x, place.y, (place.right() - x + 15) / 16 * 16, place.h};
}

// The main menu and the settings screens open their panels at these columns, out of row 154.
constexpr int kMainPanelsX = 81;
constexpr int kOptionPanelsX = 45;
constexpr int kUpperPanelY = 120;
constexpr int kLowerPanelY = 154;
constexpr int kPanelHeight = 34;

// The two halves of a panel pair on the background where they end up, each cut from there.
void put_panels(Sheet& sheet, int first, const Canvas& background, const Canvas& panels, int x,
                int step) {
  Canvas screen = background;
  blit(screen, cut(panels, {0, 0, panels.width(), kPanelHeight}), x, kUpperPanelY, false);
  blit(screen, cut(panels, {0, kPanelHeight, panels.width(), kPanelHeight}), x, kLowerPanelY,
       false);
  sheet.put_cut(first, screen, landing({x, kUpperPanelY, panels.width(), kPanelHeight}, step));
  sheet.put_cut(first + 1, screen, landing({x, kLowerPanelY, panels.width(), kPanelHeight}, step));
}

}  // namespace

Canvas big_text_mask(std::string_view text, int scale, int gap, bool smooth) {
  int width = 0;
  for (char ch : text) width += ch == ' ' ? 4 * scale : 7 * scale + gap;
  Canvas mask(width, 7 * scale);
  int x = 0;
  for (char ch : text) {
    if (ch == ' ') {
      x += 4 * scale;
      continue;
    }
    Canvas glyph = glyph_mask(game_font(), ch);
    Canvas g = smooth ? smooth_scaled(glyph, scale) : scaled(glyph, scale);
    blit(mask, g, x, 0);
    x += 7 * scale + gap;
  }
  return mask;
}

Sheet make_dsm1() {
  Sheet sheet("dsm1", ColourSet::kMenus, display::kPictureBufferSize);
  sheet.put(1, menu_background(), Draw::kOpaque);
  return sheet;
}

Sheet make_dsm2(const Layout& layout) {
  Sheet sheet("dsm2", ColourSet::kMenus, display::kPictureBufferSize);
  const Canvas background = menu_background();
  const int step = layout.opaque_column_step;

  Canvas menu = background;
  for (int i = 0; i < 5; ++i) menu_button(menu, 62 + 40 * i, 40, i);
  sheet.put_cut(1, menu, landing({62, 30, 208, 56}, step));

  Canvas settings = background;
  settings_boxes(settings);
  sheet.put_cut(2, settings, landing({60, 29, 208, 53}, step));
  sheet.put(3, mark(true));
  sheet.put(4, mark(false));

  for (bool pressed : {false, true}) {
    Canvas arrow = background;
    arrow_button(arrow, pressed);
    sheet.put_cut(pressed ? 6 : 5, arrow, landing({272, 70, 48, 31}, step));
  }

  put_panels(sheet, 7, background,
             panel_pair(160, "SWAP TILES", "CLICK A BUTTON TO BEGIN", "S KEY: SOUND ON OR OFF"),
             kMainPanelsX, step);
  put_panels(sheet, 9, background,
             panel_pair(208, "OPTIONS", "CLICK A BOX TO CHANGE IT", "THE ARROW LEADS ON"),
             kOptionPanelsX, step);

  for (int colour = 0; colour <= 6; ++colour) sheet.put(11 + colour, colour_toggle(colour));
  for (int colour = 1; colour <= 6; ++colour) sheet.put(18 + colour, colour_sample(colour));
  return sheet;
}

}  // namespace artgen
