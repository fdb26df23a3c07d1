// The three bitmap fonts of the artwork: the game's 8 x 8 font (also its font sheet), a 5 x 7
// font for labels and displays, and a 3 x 5 font for the smallest captions.
#pragma once

#include <array>
#include <string_view>

#include "tools/artgen/canvas.h"

namespace artgen {

struct GlyphDef {
  char ch;
  // Rows from the top, 'X' for a set pixel; all rows of a glyph have the same length.
  std::array<std::string_view, 8> rows;
};

struct Font {
  int height;
  // Distance from one glyph to the next; 0 means the glyph's width plus one.
  int pitch;
  std::span<const GlyphDef> glyphs;
};

const Font& game_font();
const Font& label_font();
const Font& caption_font();

// Lower-case letters are drawn with the capitals; a character the font lacks is a gap.
const GlyphDef* find_glyph(const Font& font, char ch);
// A mask (0 and 1) of one glyph, as wide as the glyph (the pitch for the game font).
Canvas glyph_mask(const Font& font, char ch);
int text_width(const Font& font, std::string_view text);
Canvas text_mask(const Font& font, std::string_view text);
// Draws the set pixels of each glyph in `c`; returns the x after the text.
int draw_text(Canvas& canvas, const Font& font, std::string_view text, int x, int y, Colour c);
// Centred on the column `cx`.
void draw_text_centred(Canvas& canvas, const Font& font, std::string_view text, int cx, int y,
                       Colour c);

}  // namespace artgen
