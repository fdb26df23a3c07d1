// des1, the play-screen background, and des3, the pieces of its side panel (colour set 0).
#include <cmath>
#include <string_view>

#include "display/sheet.h"
#include "play/panel_sprites.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/tile_art.h"

namespace artgen {

namespace {

constexpr Index kBlue = 2;
constexpr Index kLcdInk = 5;
constexpr Index kRed = 8;

// A raised grey plate: black outline, white highlight, two-pixel shade.
void plate(Canvas& c, Rect r, Index face = kGreyLight) {
  fill_rect(c, r, face);
  frame_rect(c, r, kBlack);
  Rect in = r.inset(1);
  hline(c, in.x, in.right() - 2, in.y, kWhite);
  vline(c, in.x, in.y, in.bottom() - 2, kWhite);
  hline(c, in.x + 1, in.right() - 1, in.bottom() - 1, kGreyDark);
  vline(c, in.right() - 1, in.y + 1, in.bottom() - 1, kGreyDark);
}

void rivet(Canvas& c, int x, int y) {
  c.set(x, y, kWhite);
  c.set(x + 1, y, kGreyDark);
  c.set(x, y + 1, kGreyDark);
  c.set(x + 1, y + 1, kBlack);
}

// A recessed window: dark inside, shaded on its top and left, lit on its bottom and right.
void recess(Canvas& c, Rect r, Index inside) {
  fill_rect(c, r, inside);
  hline(c, r.x, r.right() - 1, r.y, kGreyDark);
  vline(c, r.x, r.y, r.bottom() - 1, kGreyDark);
  hline(c, r.x + 1, r.right() - 1, r.bottom() - 1, kWhite);
  vline(c, r.right() - 1, r.y + 1, r.bottom() - 1, kWhite);
}

// --- des1 -----------------------------------------------------------------------------------

// Deep blue from black and blue, darker towards the bottom, with a faint diagonal weave.
void play_backdrop(Canvas& c) {
  const Index stops[] = {kBlack, kBlue};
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
  frame_rect(c, outer, kBlack);
  Rect mid = outer.inset(1);
  hline(c, mid.x, mid.right() - 1, mid.y, kWhite);
  vline(c, mid.x, mid.y, mid.bottom() - 1, kWhite);
  hline(c, mid.x, mid.right() - 1, mid.bottom() - 1, kGreyDark);
  vline(c, mid.right() - 1, mid.y, mid.bottom() - 1, kGreyDark);
  frame_rect(c, mid.inset(1), kGreyLight);
  c.set(mid.x, mid.bottom() - 1, kGreyLight);
  c.set(mid.right() - 1, mid.y, kGreyLight);
}

// The game's name on two rows of tiles, one letter a tile.
void title_tiles(Canvas& c, std::string_view word, int cx, int y, int first_colour) {
  int x = cx - 8 * static_cast<int>(word.size());
  for (std::size_t i = 0; i < word.size(); ++i) {
    int colour = (first_colour + static_cast<int>(i)) % 6 + 1;
    Canvas tile = plain_tile(colour, 16);
    fill_rect(tile, {2, 2, 11, 11}, tile_face(colour));
    Canvas letter = glyph_mask(game_font(), word[i]);
    stamp(tile, letter, 5, 5, kBlack);
    stamp(tile, letter, 4, 4, kWhite);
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
      if ((x + y) % 6 == 0) c.set(x, y, kGreyDark);
      if ((x + y) % 6 == 1) c.set(x, y, kWhite);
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
  Canvas c(16, 6, kGreyDark);
  vline(c, 0, 0, 5, kBlack);
  vline(c, 15, 0, 5, kGreyLight);
  vline(c, 7, 0, 5, kBlack);
  vline(c, 8, 0, 5, kGreyLight);
  return c;
}

Canvas bead(Index face, Index shade) {
  Canvas c(16, 6);
  fill_ellipse(c, {8, 2.5}, 7.0, 3.0, kBlack);
  fill_ellipse(c, {8, 2.5}, 6.0, 2.4, shade);
  fill_ellipse(c, {7.3, 2.0}, 4.8, 1.7, face);
  hline(c, 4, 7, 1, kWhite);
  return c;
}

Canvas score_panel() {
  Canvas c(48, 64);
  fill_rect(c, {0, 0, 48, 4}, kGreyLight);
  hline(c, 0, 47, 0, kBlack);
  hline(c, 1, 46, 1, kWhite);
  hline(c, 0, 47, 3, kBlack);
  vline(c, 0, 0, 3, kBlack);
  vline(c, 47, 0, 3, kBlack);
  for (int col = 0; col < 3; ++col) rivet(c, 16 * col + 7, 1);
  Canvas slot = empty_bead();
  for (int col = 0; col < 3; ++col) {
    for (int i = 0; i < 10; ++i) blit(c, slot, 16 * col, 4 + 6 * i, false);
  }
  return c;
}

Canvas bankrupt_marker() {
  Canvas c(16, 16);
  fill_ellipse(c, {7.5, 7.5}, 7.5, 7.5, kBlack);
  fill_ellipse(c, {7.5, 7.5}, 6.5, 6.5, kRed);
  fill_ellipse(c, {6.8, 6.5}, 4.5, 4.0, 7);
  fill_rect(c, {6, 3, 3, 6}, kWhite);
  fill_rect(c, {6, 10, 3, 2}, kWhite);
  return c;
}

Canvas statistics_marker(int colour) {
  Canvas c(11, 9, kBlack);
  blit(c, plain_tile(colour, 8), 1, 0, false);
  return c;
}

Canvas small_digit(int digit) {
  Canvas c(7, 9, kBlack);
  if (digit >= 0) {
    stamp(c, glyph_mask(label_font(), static_cast<char>('0' + digit)), 1, 1, kWhite);
  }
  return c;
}

Canvas mode_panel(bool display) {
  Canvas c(104, 18);
  plate(c, {0, 0, 104, 18});
  if (display) {
    recess(c, {2, 1, 100, 16}, kBlack);
  } else {
    hline(c, 8, 95, 8, kGreyDark);
    hline(c, 8, 95, 9, kWhite);
    rivet(c, 3, 8);
    rivet(c, 99, 8);
  }
  return c;
}

Canvas clock_icon() {
  Canvas c(16, 8);
  ring(c, {4.0, 3.5}, 4.0, 3.6, 1.0, kLcdInk);
  vline(c, 4, 1, 3, kLcdInk);
  hline(c, 4, 6, 3, kLcdInk);
  hline(c, 3, 5, 0, kLcdInk);
  return c;
}

Canvas lcd_label(std::string_view text, int top) {
  Canvas c(text_width(label_font(), text), 7 + top);
  draw_text(c, label_font(), text, 0, top, kLcdInk);
  return c;
}

Canvas separator() {
  Canvas c(16, 8);
  fill_rect(c, {2, 1, 2, 2}, kLcdInk);
  fill_rect(c, {2, 4, 2, 2}, kLcdInk);
  return c;
}

// Seven segments, the vertical ones two pixels wide, lit on black.
Canvas lcd_digit(int digit) {
  static constexpr std::string_view kSegments[10] = {
      "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
  Canvas c(8, 8, kBlack);
  for (char s : kSegments[digit]) {
    switch (s) {
      case 'a':
        hline(c, 1, 6, 0, kLcdInk);
        break;
      case 'b':
        fill_rect(c, {5, 0, 2, 4}, kLcdInk);
        break;
      case 'c':
        fill_rect(c, {5, 3, 2, 4}, kLcdInk);
        break;
      case 'd':
        hline(c, 1, 6, 6, kLcdInk);
        break;
      case 'e':
        fill_rect(c, {1, 3, 2, 4}, kLcdInk);
        break;
      case 'f':
        fill_rect(c, {1, 0, 2, 4}, kLcdInk);
        break;
      case 'g':
        hline(c, 1, 6, 3, kLcdInk);
        break;
      default:
        break;
    }
  }
  return c;
}

enum class Icon { Undo, Flag, Finish, Fall, Stats };

Canvas icon(Icon which) {
  Canvas c(13, 13);
  switch (which) {
    case Icon::Undo: {
      ring(c, {6.5, 7.0}, 5.5, 5.0, 2.0, kBlue);
      fill_rect(c, {0, 7, 6, 6}, 0);
      const Point head[] = {{0, 6.5}, {5.5, 6.5}, {2.75, 11.5}};
      fill_polygon(c, head, kBlue);
      break;
    }
    case Icon::Flag:
    case Icon::Finish: {
      vline(c, 1, 0, 12, kBlack);
      vline(c, 2, 0, 12, kGreyDark);
      for (int y = 0; y < 7; ++y) {
        for (int x = 3; x < 12; ++x) {
          int wave = (x / 3) % 2;
          if (y + wave > 7 || (y == 0 && wave == 1)) continue;
          Index col =
              which == Icon::Flag ? kRed : (((x - 3) / 2 + (y + wave) / 2) % 2 ? kWhite : kBlack);
          c.set(x, y + wave, col);
        }
      }
      break;
    }
    case Icon::Fall: {
      fill_rect(c, {4, 0, 5, 5}, 6);
      const Point head[] = {{0, 5}, {13, 5}, {6.5, 11}};
      fill_polygon(c, head, 6);
      hline(c, 0, 12, 12, kBlack);
      break;
    }
    case Icon::Stats: {
      const int heights[3] = {7, 11, 4};
      const Index colours[3] = {2, 6, 8};
      for (int i = 0; i < 3; ++i) {
        fill_rect(c, {1 + 3 * i, 12 - heights[i], 2, heights[i]}, colours[i]);
      }
      hline(c, 0, 9, 12, kBlack);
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
  Index face = look == 3 ? kCream : kGreyLight;
  fill_rect(c, r, face);
  frame_rect(c, r, kBlack);
  Rect in = r.inset(1);
  if (look == 0) {
    bevel(c, in, kWhite, kGreyDark, 2);
  } else if (look == 1) {
    bevel(c, in, kGreyLight, kGreyDark, 1);
    hline(c, in.x, in.right() - 1, in.y, kGreyDark);
    vline(c, in.x, in.y, in.bottom() - 1, kGreyDark);
  } else if (sunk) {
    bevel(c, in, kBlack, kWhite, 1);
    hline(c, in.x + 1, in.right() - 2, in.y + 1, kGreyDark);
    vline(c, in.x + 1, in.y + 1, in.bottom() - 2, kGreyDark);
  }
  int shift = look == 0 || look == 4 ? 0 : 1;
  Canvas pic = trimmed(icon(which));
  int label_w = text_width(label_font(), label);
  int total = pic.width() + 3 + label_w;
  int x0 = (48 - total) / 2 + shift;
  int y0 = 3 + shift;
  if (look == 4) {
    fill_rect(c, in, kGreyLight);
    frame_rect(c, in, kGreyDark);
    stamp(c, pic, x0 + 1, y0 + 1, kWhite);
    stamp(c, pic, x0, y0, kGreyDark);
    draw_text(c, label_font(), label, x0 + pic.width() + 4, y0 + 4, kWhite);
    draw_text(c, label_font(), label, x0 + pic.width() + 3, y0 + 3, kGreyDark);
    return c;
  }
  blit(c, pic, x0, y0);
  draw_text(c, label_font(), label, x0 + pic.width() + 3, y0 + 3, look == 3 ? kBlue : kBlack);
  return c;
}

Canvas pointer() {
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
      {{'B', kBlack}, {'W', kWhite}});
}

}  // namespace

Sheet make_des1() {
  Sheet sheet("des1", 0, display::kPictureBufferSize);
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
  fill_rect(c, panel, kBlack);
  for (int y = panel.y; y < panel.bottom(); ++y) {
    for (int x = panel.x; x < panel.right(); ++x) {
      if (dither_on(0.3, x, y)) c.set(x, y, kGreyDark);
    }
  }
  recess(c, {210, 6, 100, 44}, kBlack);
  // Sockets for the pieces the game draws over the panel.
  const Rect sockets[] = {{208, 53, 104, 18}, {208, 73, 104, 18}, {208, 91, 48, 19},
                          {264, 91, 48, 19},  {208, 111, 48, 19}, {264, 111, 48, 19},
                          {208, 132, 48, 64}, {264, 132, 48, 64}};
  for (const Rect& r : sockets) recess(c, r, kBlack);
  title_tiles(c, "SWAP", 260, 9, 0);
  title_tiles(c, "TILES", 260, 30, 3);
  sheet.put(1, c, Draw::Opaque);
  return sheet;
}

Sheet make_des3() {
  namespace panel = play::panel;
  Sheet sheet("des3", 0, display::kSidePanelBufferSize);
  sheet.put(panel::kCoverSprite, cover_plate());
  sheet.put(panel::kScoreBackgroundSprite, score_panel());
  sheet.put(panel::kBeadSprites.units, bead(5, 6));
  sheet.put(panel::kBeadSprites.tens, bead(1, 2));
  sheet.put(panel::kBeadSprites.hundreds, bead(11, 12));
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
  sheet.put(panel::kButtonSprites.compaction_off, panel_button(Icon::Fall, "FALL", 4));
  struct Button {
    int first;
    Icon icon;
    std::string_view label;
  };
  const Button buttons[] = {{panel::kButtonSprites.undo, Icon::Undo, "UNDO"},
                            {panel::kButtonSprites.end, Icon::Flag, "END"},
                            {panel::kButtonSprites.compaction, Icon::Fall, "FALL"},
                            {panel::kButtonSprites.statistics, Icon::Stats, "STATS"},
                            {panel::kButtonSprites.competition_end, Icon::Finish, "END"}};
  for (const Button& b : buttons) {
    for (int look = 0; look < panel::kButtonLooks; ++look) {
      sheet.put(b.first + look, panel_button(b.icon, b.label, look));
    }
  }
  sheet.put(display::kPointerSprite, pointer());
  return sheet;
}

}  // namespace artgen
