// des1, the play-screen background, and des3, the pieces of its side panel, in the play colours.
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "display/sheet.h"
#include "play/panel_sprites.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/colour_sets.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/tile_art.h"

namespace artgen {

namespace {

using play_colours::kAccent;
using play_colours::kAlarm;
using play_colours::kAlarmGlow;
using play_colours::kBackdrop;
using play_colours::kDisplayInk;
using play_colours::kHighlight;
using play_colours::kInk;
using play_colours::kMetal;
using play_colours::kMetalShade;
using play_colours::kPaper;
using play_colours::tile_face;
using play_colours::tile_shade;

// A raised grey plate: black outline, white highlight, two-pixel shade.
void plate(Canvas& c, Rect r, Colour face = kMetal) {
  fill_rect(c, r, face);
  frame_rect(c, r, kInk);
  Rect in = r.inset(1);
  hline(c, in.x, in.right() - 2, in.y, kHighlight);
  vline(c, in.x, in.y, in.bottom() - 2, kHighlight);
  hline(c, in.x + 1, in.right() - 1, in.bottom() - 1, kMetalShade);
  vline(c, in.right() - 1, in.y + 1, in.bottom() - 1, kMetalShade);
}

void rivet(Canvas& c, int x, int y) {
  c.set(x, y, kHighlight);
  c.set(x + 1, y, kMetalShade);
  c.set(x, y + 1, kMetalShade);
  c.set(x + 1, y + 1, kInk);
}

// A recessed window: dark inside, shaded on its top and left, lit on its bottom and right.
void recess(Canvas& c, Rect r, Colour inside) {
  fill_rect(c, r, inside);
  hline(c, r.x, r.right() - 1, r.y, kMetalShade);
  vline(c, r.x, r.y, r.bottom() - 1, kMetalShade);
  hline(c, r.x + 1, r.right() - 1, r.bottom() - 1, kHighlight);
  vline(c, r.right() - 1, r.y + 1, r.bottom() - 1, kHighlight);
}

// --- des1 -----------------------------------------------------------------------------------

// Deep blue from black and blue, darker towards the bottom, with a faint diagonal weave.
void play_backdrop(Canvas& c) {
  const Colour stops[] = {kInk, kBackdrop};
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      double t = 0.42 - 0.22 * y / 199.0;
      if (((x + y) & 7) == 0) t += 0.12;
      c.set(x, y, ramp(stops, t, x, y));
    }
  }
}

void frame_around(Canvas& c, Rect inner) {
  Rect outer{inner.x - 3, inner.y - 3, inner.w + 6, inner.h + 6};
  frame_rect(c, outer, kInk);
  Rect mid = outer.inset(1);
  hline(c, mid.x, mid.right() - 1, mid.y, kHighlight);
  vline(c, mid.x, mid.y, mid.bottom() - 1, kHighlight);
  hline(c, mid.x, mid.right() - 1, mid.bottom() - 1, kMetalShade);
  vline(c, mid.right() - 1, mid.y, mid.bottom() - 1, kMetalShade);
  frame_rect(c, mid.inset(1), kMetal);
  c.set(mid.x, mid.bottom() - 1, kMetal);
  c.set(mid.right() - 1, mid.y, kMetal);
}

// The game's name on two rows of tiles, one letter a tile.
void title_tiles(Canvas& c, std::string_view word, int cx, int y, int first_colour) {
  int x = cx - 8 * static_cast<int>(word.size());
  for (std::size_t i = 0; i < word.size(); ++i) {
    int colour = (first_colour + static_cast<int>(i)) % 6 + 1;
    Canvas tile = plain_tile(colour, 16);
    fill_rect(tile, {2, 2, 11, 11}, tile_face(colour));
    Canvas letter = glyph_mask(game_font(), word[i]);
    stamp(tile, letter, 5, 5, kInk);
    stamp(tile, letter, 4, 4, kHighlight);
    blit(c, tile, x, y, false);
    x += 16;
  }
}

// --- des3 -----------------------------------------------------------------------------------

Canvas cover_plate() {
  Canvas c(48, 64);
  plate(c, {0, 0, 48, 64});
  for (int y = 4; y < 60; ++y) {
    for (int x = 4; x < 44; ++x) {
      if ((x + y) % 6 == 0) c.set(x, y, kMetalShade);
      if ((x + y) % 6 == 1) c.set(x, y, kHighlight);
    }
  }
  rivet(c, 3, 3);
  rivet(c, 43, 3);
  rivet(c, 3, 59);
  rivet(c, 43, 59);
  return c;
}

// One position of a bead column: a channel with the wire the beads run on.
Canvas empty_bead() {
  Canvas c(16, 6, kMetalShade);
  vline(c, 0, 0, 5, kInk);
  vline(c, 15, 0, 5, kMetal);
  vline(c, 7, 0, 5, kInk);
  vline(c, 8, 0, 5, kMetal);
  return c;
}

Canvas bead(Colour face, Colour shade) {
  Canvas c(16, 6);
  fill_ellipse(c, {8, 2.5}, 7.0, 3.0, kInk);
  fill_ellipse(c, {8, 2.5}, 6.0, 2.4, shade);
  fill_ellipse(c, {7.3, 2.0}, 4.8, 1.7, face);
  hline(c, 4, 7, 1, kHighlight);
  return c;
}

Canvas score_panel() {
  Canvas c(48, 64);
  fill_rect(c, {0, 0, 48, 4}, kMetal);
  hline(c, 0, 47, 0, kInk);
  hline(c, 1, 46, 1, kHighlight);
  hline(c, 0, 47, 3, kInk);
  vline(c, 0, 0, 3, kInk);
  vline(c, 47, 0, 3, kInk);
  for (int col = 0; col < 3; ++col) rivet(c, 16 * col + 7, 1);
  Canvas slot = empty_bead();
  for (int col = 0; col < 3; ++col) {
    for (int i = 0; i < 10; ++i) blit(c, slot, 16 * col, 4 + 6 * i, false);
  }
  return c;
}

Canvas bankrupt_marker() {
  Canvas c(16, 16);
  fill_ellipse(c, {7.5, 7.5}, 7.5, 7.5, kInk);
  fill_ellipse(c, {7.5, 7.5}, 6.5, 6.5, kAlarm);
  fill_ellipse(c, {6.8, 6.5}, 4.5, 4.0, kAlarmGlow);
  fill_rect(c, {6, 3, 3, 6}, kHighlight);
  fill_rect(c, {6, 10, 3, 2}, kHighlight);
  return c;
}

Canvas statistics_marker(int colour) {
  Canvas c(11, 9, kInk);
  blit(c, plain_tile(colour, 8), 1, 0, false);
  return c;
}

Canvas small_digit(int digit) {
  Canvas c(7, 9, kInk);
  if (digit >= 0) {
    stamp(c, glyph_mask(label_font(), static_cast<char>('0' + digit)), 1, 1, kHighlight);
  }
  return c;
}

Canvas mode_panel(bool display) {
  Canvas c(104, 18);
  plate(c, {0, 0, 104, 18});
  if (display) {
    recess(c, {2, 1, 100, 16}, kInk);
  } else {
    hline(c, 8, 95, 8, kMetalShade);
    hline(c, 8, 95, 9, kHighlight);
    rivet(c, 3, 8);
    rivet(c, 99, 8);
  }
  return c;
}

Canvas clock_icon() {
  Canvas c(16, 8);
  ring(c, {4.0, 3.5}, 4.0, 3.6, 1.0, kDisplayInk);
  vline(c, 4, 1, 3, kDisplayInk);
  hline(c, 4, 6, 3, kDisplayInk);
  hline(c, 3, 5, 0, kDisplayInk);
  return c;
}

Canvas lcd_label(std::string_view text, int top) {
  Canvas c(text_width(label_font(), text), 7 + top);
  draw_text(c, label_font(), text, 0, top, kDisplayInk);
  return c;
}

Canvas separator() {
  Canvas c(16, 8);
  fill_rect(c, {2, 1, 2, 2}, kDisplayInk);
  fill_rect(c, {2, 4, 2, 2}, kDisplayInk);
  return c;
}

// Seven segments, the vertical ones two pixels wide, lit on black.
Canvas lcd_digit(int digit) {
  static constexpr std::string_view kSegments[10] = {
      "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
  Canvas c(8, 8, kInk);
  for (char s : kSegments[digit]) {
    switch (s) {
      case 'a':
        hline(c, 1, 6, 0, kDisplayInk);
        break;
      case 'b':
        fill_rect(c, {5, 0, 2, 4}, kDisplayInk);
        break;
      case 'c':
        fill_rect(c, {5, 3, 2, 4}, kDisplayInk);
        break;
      case 'd':
        hline(c, 1, 6, 6, kDisplayInk);
        break;
      case 'e':
        fill_rect(c, {1, 3, 2, 4}, kDisplayInk);
        break;
      case 'f':
        fill_rect(c, {1, 0, 2, 4}, kDisplayInk);
        break;
      case 'g':
        hline(c, 1, 6, 3, kDisplayInk);
        break;
      default:
        break;
    }
  }
  return c;
}

enum class Icon { kUndo, kFlag, kFinish, kFall, kStats };

Canvas icon(Icon which) {
  Canvas c(13, 13);
  switch (which) {
    case Icon::kUndo: {
      ring(c, {6.5, 7.0}, 5.5, 5.0, 2.0, kAccent);
      fill_rect(c, {0, 7, 6, 6}, kClear);
      const Point head[] = {{0, 6.5}, {5.5, 6.5}, {2.75, 11.5}};
      fill_polygon(c, head, kAccent);
      break;
    }
    case Icon::kFlag:
    case Icon::kFinish: {
      vline(c, 1, 0, 12, kInk);
      vline(c, 2, 0, 12, kMetalShade);
      for (int y = 0; y < 7; ++y) {
        for (int x = 3; x < 12; ++x) {
          int wave = (x / 3) % 2;
          if (y + wave > 7 || (y == 0 && wave == 1)) continue;
          Colour col = which == Icon::kFlag
                           ? kAlarm
                           : (((x - 3) / 2 + (y + wave) / 2) % 2 ? kHighlight : kInk);
          c.set(x, y + wave, col);
        }
      }
      break;
    }
    case Icon::kFall: {
      fill_rect(c, {4, 0, 5, 5}, tile_shade(3));
      const Point head[] = {{0, 5}, {13, 5}, {6.5, 11}};
      fill_polygon(c, head, tile_shade(3));
      hline(c, 0, 12, 12, kInk);
      break;
    }
    case Icon::kStats: {
      const int heights[3] = {7, 11, 4};
      const Colour colours[3] = {tile_shade(1), tile_shade(3), tile_shade(4)};
      for (int i = 0; i < 3; ++i) {
        fill_rect(c, {1 + 3 * i, 12 - heights[i], 2, heights[i]}, colours[i]);
      }
      hline(c, 0, 9, 12, kInk);
      break;
    }
  }
  return c;
}

// A side-panel button in one of its looks: 0 raised, 1 to 3 the press frames, 4 disabled.
Canvas panel_button(Icon which, std::string_view label, int look) {
  Canvas c(48, 19);
  Rect r{0, 0, 48, 19};
  bool sunk = look >= 2 && look <= 3;
  Colour face = look == 3 ? kPaper : kMetal;
  fill_rect(c, r, face);
  frame_rect(c, r, kInk);
  Rect in = r.inset(1);
  if (look == 0) {
    bevel(c, in, kHighlight, kMetalShade, 2);
  } else if (look == 1) {
    bevel(c, in, kMetal, kMetalShade, 1);
    hline(c, in.x, in.right() - 1, in.y, kMetalShade);
    vline(c, in.x, in.y, in.bottom() - 1, kMetalShade);
  } else if (sunk) {
    bevel(c, in, kInk, kHighlight, 1);
    hline(c, in.x + 1, in.right() - 2, in.y + 1, kMetalShade);
    vline(c, in.x + 1, in.y + 1, in.bottom() - 2, kMetalShade);
  }
  int shift = look == 0 || look == 4 ? 0 : 1;
  Canvas pic = trimmed(icon(which));
  int label_w = text_width(label_font(), label);
  int total = pic.width() + 3 + label_w;
  int x0 = (48 - total) / 2 + shift;
  int y0 = 3 + shift;
  if (look == 4) {
    fill_rect(c, in, kMetal);
    frame_rect(c, in, kMetalShade);
    stamp(c, pic, x0 + 1, y0 + 1, kHighlight);
    stamp(c, pic, x0, y0, kMetalShade);
    draw_text(c, label_font(), label, x0 + pic.width() + 4, y0 + 4, kHighlight);
    draw_text(c, label_font(), label, x0 + pic.width() + 3, y0 + 3, kMetalShade);
    return c;
  }
  blit(c, pic, x0, y0);
  draw_text(c, label_font(), label, x0 + pic.width() + 3, y0 + 3, look == 3 ? kAccent : kInk);
  return c;
}

// The arrow, its hot spot the top-left pixel, in at most `rows` rows.
Canvas pointer(int rows) {
  if (rows < 12) {
    // The short arrow of a program whose pointer stops 10 rows above the bottom of the screen.
    if (rows < 10) throw std::invalid_argument("no pointer fits in fewer than 10 rows");
    return from_rows(
        {
            "B........",
            "BB.......",
            "BWB......",
            "BWWB.....",
            "BWWWB....",
            "BWWWWB...",
            "BWWBBBB..",
            "BWBBWB...",
            "BB..BWB..",
            "....BBB..",
        },
        {{'B', kInk}, {'W', kHighlight}});
  }
  return from_rows(
      {
          "B........",
          "BB.......",
          "BWB......",
          "BWWB.....",
          "BWWWB....",
          "BWWWWB...",
          "BWWWWWB..",
          "BWWWWWWB.",
          "BWWWWBBBB",
          "BWBBWB...",
          "BB..BWB..",
          "....BBB..",
      },
      {{'B', kInk}, {'W', kHighlight}});
}

}  // namespace

Sheet make_des1() {
  Sheet sheet("des1", ColourSet::kPlay, display::kPictureBufferSize);
  Canvas c(320, 200);
  play_backdrop(c);
  Rect board{8, 4, 192, 192};
  frame_around(c, board);
  Canvas cell = empty_cell(16);
  for (int r = 0; r < 12; ++r) {
    for (int col = 0; col < 12; ++col) blit(c, cell, 8 + 16 * col, 4 + 16 * r, false);
  }
  Rect panel{208, 4, 104, 192};
  frame_around(c, panel);
  fill_rect(c, panel, kInk);
  for (int y = panel.y; y < panel.bottom(); ++y) {
    for (int x = panel.x; x < panel.right(); ++x) {
      if (dither_on(0.3, x, y)) c.set(x, y, kMetalShade);
    }
  }
  recess(c, {210, 6, 100, 44}, kInk);
  // Sockets for the pieces the game draws over the panel.
  const Rect sockets[] = {{208, 53, 104, 18}, {208, 73, 104, 18}, {208, 91, 48, 19},
                          {264, 91, 48, 19},  {208, 111, 48, 19}, {264, 111, 48, 19},
                          {208, 132, 48, 64}, {264, 132, 48, 64}};
  for (const Rect& r : sockets) recess(c, r, kInk);
  title_tiles(c, "SWAP", 260, 9, 0);
  title_tiles(c, "TILES", 260, 30, 3);
  sheet.put(1, c, Draw::kOpaque);
  return sheet;
}

Sheet make_des3(const Layout& layout) {
  namespace panel = play::panel;
  Sheet sheet("des3", ColourSet::kPlay, display::kSidePanelBufferSize);
  sheet.put(panel::kCoverSprite, cover_plate());
  sheet.put(panel::kScoreBackgroundSprite, score_panel());
  sheet.put(panel::kBeadSprites.units, bead(tile_face(3), tile_shade(3)));
  sheet.put(panel::kBeadSprites.tens, bead(tile_face(1), tile_shade(1)));
  sheet.put(panel::kBeadSprites.hundreds, bead(tile_face(6), tile_shade(6)));
  sheet.put(panel::kBeadSprites.empty, empty_bead());
  sheet.put(panel::kBankruptMarkerSprite, bankrupt_marker());
  for (int c = 1; c <= 6; ++c) sheet.put(panel::colour_marker_sprite(c), statistics_marker(c));
  sheet.put(panel::kBlankSmallDigitSprite, small_digit(-1));
  for (int d = 0; d <= 9; ++d) sheet.put(panel::small_digit_sprite(d), small_digit(d));
  sheet.put(panel::kPlateSprites.plain, mode_panel(false));
  sheet.put(panel::kPlateSprites.display, mode_panel(true));
  sheet.put(panel::kPlateSprites.clock_label, clock_icon());
  sheet.put(panel::kPlateSprites.result_label, lcd_label("RESULT", 0));
  sheet.put(panel::kPlateSprites.level_label, lcd_label("LEVEL", 1));
  sheet.put(panel::kPlateSprites.clock_separator, separator());
  for (int d = 0; d <= 9; ++d) sheet.put(panel::display_digit_sprite(d), lcd_digit(d));
  sheet.put(panel::kButtonSprites.compaction_off, panel_button(Icon::kFall, "FALL", 4));
  struct Button {
    int first;
    Icon icon;
    std::string_view label;
  };
  const Button buttons[] = {{panel::kButtonSprites.undo, Icon::kUndo, "UNDO"},
                            {panel::kButtonSprites.end, Icon::kFlag, "END"},
                            {panel::kButtonSprites.compaction, Icon::kFall, "FALL"},
                            {panel::kButtonSprites.statistics, Icon::kStats, "STATS"},
                            {panel::kButtonSprites.competition_end, Icon::kFinish, "END"}};
  for (const Button& b : buttons) {
    for (int look = 0; look < panel::kButtonLooks; ++look) {
      sheet.put(b.first + look, panel_button(b.icon, b.label, look));
    }
  }
  sheet.put(display::kPointerSprite, pointer(layout.pointer_rows));
  return sheet;
}

}  // namespace artgen
