// des4: the game font and the pieces of the dialog buttons, in the play colours: ink glyphs on
// paper-coloured button faces. The font is drawn on the menu screens too.
#include "display/sheet.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/colour_sets.h"
#include "tools/artgen/fonts.h"

namespace artgen {

namespace {

using play_colours::kAccent;
using play_colours::kHighlight;
using play_colours::kInk;
using play_colours::kPaper;
using play_colours::kPaperShade;

// Opaque, on the paper of the buttons and prompts it is drawn on: a character typed over the
// name-field cursor, or a name listed over a longer one, covers the whole cell.
Canvas glyph(char ch) {
  Canvas cell(8, 8, kPaper);
  stamp(cell, glyph_mask(game_font(), ch), 0, 0, kInk);
  return cell;
}

// A raised body `width` pixels wide: an ink outline on three sides, rounded corners, a highlight
// along the top and a shade along the bottom and the right edge, which is what the pressed and
// raised pieces redraw.
Canvas button_body(int width) {
  Canvas b(width, 16, kPaper);
  int last = width - 1;
  hline(b, 1, last - 1, 0, kInk);
  hline(b, 1, last - 1, 15, kInk);
  vline(b, 0, 1, 14, kInk);
  vline(b, last, 1, 14, kPaperShade);
  hline(b, 1, last - 1, 1, kHighlight);
  hline(b, 1, last - 1, 14, kPaperShade);
  b.set(0, 0, kClear);
  b.set(last, 0, kClear);
  b.set(0, 15, kClear);
  b.set(last, 15, kClear);
  return b;
}

// Pressed: a shadow band under the top edge; the right edge catches the light.
Canvas pressed_segment() {
  Canvas p(16, 16);
  fill_rect(p, {0, 1, 16, 3}, kPaperShade);
  return p;
}

Canvas raised_segment(bool left_end) {
  Canvas p(16, 16);
  hline(p, 0, 15, 1, kHighlight);
  fill_rect(p, {0, 2, 16, 2}, kPaper);
  if (left_end) {
    vline(p, 0, 1, 3, kInk);
  }
  return p;
}

Canvas right_end(Colour c) {
  Canvas p(16, 16);
  vline(p, 0, 0, 13, c);
  return p;
}

Canvas title(std::string_view text) {
  Canvas t(text_width(game_font(), text), 8);
  stamp(t, text_mask(game_font(), text), 1, 1, kPaperShade);
  stamp(t, text_mask(game_font(), text), 0, 0, kAccent);
  return t;
}

Canvas arrow(bool down, int offset) {
  Canvas a(16, 8);
  Canvas shape = mask_from_rows({"..XXX...", "..XXX...", "..XXX...", "XXXXXXX.", ".XXXXX..",
                                 "..XXX...", "...X....", "........"});
  if (!down) {
    Canvas flipped(8, 8);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 8; ++x) flipped.set(x, 6 - y, shape.at(x, y));
    }
    shape = flipped;
  }
  stamp(a, shape, offset, 0, kInk);
  return a;
}

}  // namespace

Sheet make_des4() {
  Sheet sheet("des4", ColourSet::kPlay, display::kFontBufferSize);
  for (int d = 0; d <= 9; ++d) sheet.put(1 + d, glyph(static_cast<char>('0' + d)));
  for (int l = 0; l < 26; ++l) sheet.put(11 + l, glyph(static_cast<char>('A' + l)));
  const int widths[5] = {16, 32, 48, 64, 128};
  for (int i = 0; i < 5; ++i) sheet.put(63 + i, button_body(widths[i]));
  sheet.put(68, pressed_segment());
  sheet.put(69, right_end(kPaper));
  sheet.put(70, raised_segment(true));
  sheet.put(71, raised_segment(false));
  sheet.put(72, right_end(kPaperShade));
  sheet.put(82, title("SAVE"));
  sheet.put(83, title("LOAD"));
  sheet.put(113, arrow(true, 0));
  // Drawn 10 pixels into its 32-pixel button: two pixels further in to sit centred.
  sheet.put(114, arrow(false, 2));
  Canvas cursor(8, 8, kPaper);
  hline(cursor, 0, 6, 7, kInk);
  sheet.put(115, cursor);
  sheet.put(116, Canvas(8, 8, kPaper));
  sheet.put(117, glyph('/'));
  return sheet;
}

}  // namespace artgen
