#include "tools/artgen/fonts.h"

#include <cctype>

namespace artgen {

namespace {

// Bold strokes two pixels wide, seven rows tall, so letters stay readable on a 320 x 200 screen;
// the eighth column and row keep neighbouring cells apart.
constexpr GlyphDef kGameGlyphs[] = {
    {'0',
     {".XXXXX..", "XX...XX.", "XX..XXX.", "XX.X.XX.", "XXX..XX.", "XX...XX.", ".XXXXX..",
      "........"}},
    {'1',
     {"..XX....", ".XXX....", "..XX....", "..XX....", "..XX....", "..XX....", "XXXXXX..",
      "........"}},
    {'2',
     {".XXXXX..", "XX...XX.", ".....XX.", "...XXX..", ".XXX....", "XX......", "XXXXXXX.",
      "........"}},
    {'3',
     {".XXXXX..", "XX...XX.", ".....XX.", "..XXXX..", ".....XX.", "XX...XX.", ".XXXXX..",
      "........"}},
    {'4',
     {"....XX..", "...XXX..", "..XXXX..", ".XX.XX..", "XXXXXXX.", "....XX..", "....XX..",
      "........"}},
    {'5',
     {"XXXXXXX.", "XX......", "XXXXXX..", ".....XX.", ".....XX.", "XX...XX.", ".XXXXX..",
      "........"}},
    {'6',
     {"..XXXX..", ".XX.....", "XX......", "XXXXXX..", "XX...XX.", "XX...XX.", ".XXXXX..",
      "........"}},
    {'7',
     {"XXXXXXX.", "XX...XX.", "....XX..", "...XX...", "..XX....", "..XX....", "..XX....",
      "........"}},
    {'8',
     {".XXXXX..", "XX...XX.", "XX...XX.", ".XXXXX..", "XX...XX.", "XX...XX.", ".XXXXX..",
      "........"}},
    {'9',
     {".XXXXX..", "XX...XX.", "XX...XX.", ".XXXXXX.", ".....XX.", "....XX..", ".XXXX...",
      "........"}},
    {'A',
     {"..XXX...", ".XX.XX..", "XX...XX.", "XX...XX.", "XXXXXXX.", "XX...XX.", "XX...XX.",
      "........"}},
    {'B',
     {"XXXXXX..", "XX...XX.", "XX...XX.", "XXXXXX..", "XX...XX.", "XX...XX.", "XXXXXX..",
      "........"}},
    {'C',
     {".XXXXX..", "XX...XX.", "XX......", "XX......", "XX......", "XX...XX.", ".XXXXX..",
      "........"}},
    {'D',
     {"XXXXX...", "XX..XX..", "XX...XX.", "XX...XX.", "XX...XX.", "XX..XX..", "XXXXX...",
      "........"}},
    {'E',
     {"XXXXXXX.", "XX......", "XX......", "XXXXXX..", "XX......", "XX......", "XXXXXXX.",
      "........"}},
    {'F',
     {"XXXXXXX.", "XX......", "XX......", "XXXXXX..", "XX......", "XX......", "XX......",
      "........"}},
    {'G',
     {".XXXXX..", "XX...XX.", "XX......", "XX.XXXX.", "XX...XX.", "XX...XX.", ".XXXXXX.",
      "........"}},
    {'H',
     {"XX...XX.", "XX...XX.", "XX...XX.", "XXXXXXX.", "XX...XX.", "XX...XX.", "XX...XX.",
      "........"}},
    {'I',
     {"XXXXXX..", "..XX....", "..XX....", "..XX....", "..XX....", "..XX....", "XXXXXX..",
      "........"}},
    {'J',
     {"....XXX.", ".....XX.", ".....XX.", ".....XX.", "XX...XX.", "XX...XX.", ".XXXXX..",
      "........"}},
    {'K',
     {"XX...XX.", "XX..XX..", "XX.XX...", "XXXX....", "XX.XX...", "XX..XX..", "XX...XX.",
      "........"}},
    {'L',
     {"XX......", "XX......", "XX......", "XX......", "XX......", "XX......", "XXXXXXX.",
      "........"}},
    {'M',
     {"XX...XX.", "XXX.XXX.", "XXXXXXX.", "XX.X.XX.", "XX...XX.", "XX...XX.", "XX...XX.",
      "........"}},
    {'N',
     {"XX...XX.", "XXX..XX.", "XXXX.XX.", "XX.XXXX.", "XX..XXX.", "XX...XX.", "XX...XX.",
      "........"}},
    {'O',
     {".XXXXX..", "XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", ".XXXXX..",
      "........"}},
    {'P',
     {"XXXXXX..", "XX...XX.", "XX...XX.", "XXXXXX..", "XX......", "XX......", "XX......",
      "........"}},
    {'Q',
     {".XXXXX..", "XX...XX.", "XX...XX.", "XX...XX.", "XX.X.XX.", "XX..XX..", ".XXX.XX.",
      "........"}},
    {'R',
     {"XXXXXX..", "XX...XX.", "XX...XX.", "XXXXXX..", "XX.XX...", "XX..XX..", "XX...XX.",
      "........"}},
    {'S',
     {".XXXXX..", "XX...XX.", "XX......", ".XXXXX..", ".....XX.", "XX...XX.", ".XXXXX..",
      "........"}},
    {'T',
     {"XXXXXX..", "..XX....", "..XX....", "..XX....", "..XX....", "..XX....", "..XX....",
      "........"}},
    {'U',
     {"XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", ".XXXXX..",
      "........"}},
    {'V',
     {"XX...XX.", "XX...XX.", "XX...XX.", "XX...XX.", ".XX.XX..", "..XXX...", "...X....",
      "........"}},
    {'W',
     {"XX...XX.", "XX...XX.", "XX...XX.", "XX.X.XX.", "XXXXXXX.", "XXX.XXX.", "XX...XX.",
      "........"}},
    {'X',
     {"XX...XX.", "XX...XX.", ".XX.XX..", "..XXX...", ".XX.XX..", "XX...XX.", "XX...XX.",
      "........"}},
    {'Y',
     {"XX..XX..", "XX..XX..", "XX..XX..", ".XXXX...", "..XX....", "..XX....", "..XX....",
      "........"}},
    {'Z',
     {"XXXXXXX.", ".....XX.", "....XX..", "...XX...", "..XX....", ".XX.....", "XXXXXXX.",
      "........"}},
    {'/',
     {"......X.", ".....XX.", "....XX..", "...XX...", "..XX....", ".XX.....", "XX......",
      "........"}},
    {'.',
     {"........", "........", "........", "........", "........", ".XX.....", ".XX.....",
      "........"}},
    {':',
     {"........", ".XX.....", ".XX.....", "........", ".XX.....", ".XX.....", "........",
      "........"}},
    {'-',
     {"........", "........", "........", ".XXXXX..", "........", "........", "........",
      "........"}},
    {'!',
     {"..XX....", "..XX....", "..XX....", "..XX....", "..XX....", "........", "..XX....",
      "........"}},
    {' ',
     {"........", "........", "........", "........", "........", "........", "........",
      "........"}},
};

constexpr GlyphDef kLabelGlyphs[] = {
    {'0', {".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."}},
    {'1', {"..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
    {'2', {".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"}},
    {'3', {"XXXXX", "...X.", "..X..", "...X.", "....X", "X...X", ".XXX."}},
    {'4', {"...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."}},
    {'5', {"XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."}},
    {'6', {"..XX.", ".X...", "X....", "XXXX.", "X...X", "X...X", ".XXX."}},
    {'7', {"XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."}},
    {'8', {".XXX.", "X...X", "X...X", ".XXX.", "X...X", "X...X", ".XXX."}},
    {'9', {".XXX.", "X...X", "X...X", ".XXXX", "....X", "...X.", ".XX.."}},
    {'A', {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
    {'B', {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."}},
    {'C', {".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."}},
    {'D', {"XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."}},
    {'E', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
    {'F', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."}},
    {'G', {".XXX.", "X...X", "X....", "X.XXX", "X...X", "X...X", ".XXXX"}},
    {'H', {"X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
    {'I', {".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."}},
    {'J', {"..XXX", "...X.", "...X.", "...X.", "...X.", "X..X.", ".XX.."}},
    {'K', {"X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"}},
    {'L', {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"}},
    {'M', {"X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"}},
    {'N', {"X...X", "X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X"}},
    {'O', {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
    {'P', {"XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."}},
    {'Q', {".XXX.", "X...X", "X...X", "X...X", "X.X.X", "X..X.", ".XX.X"}},
    {'R', {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
    {'S', {".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."}},
    {'T', {"XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."}},
    {'U', {"X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
    {'V', {"X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."}},
    {'W', {"X...X", "X...X", "X...X", "X.X.X", "X.X.X", "X.X.X", ".X.X."}},
    {'X', {"X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"}},
    {'Y', {"X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."}},
    {'Z', {"XXXXX", "....X", "...X.", "..X..", ".X...", "X....", "XXXXX"}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".XX..", ".XX.."}},
    {':', {".....", ".XX..", ".XX..", ".....", ".XX..", ".XX..", "....."}},
    {'-', {".....", ".....", ".....", "XXXXX", ".....", ".....", "....."}},
    {'/', {"....X", "....X", "...X.", "..X..", ".X...", "X....", "X...."}},
    {'!', {"..X..", "..X..", "..X..", "..X..", "..X..", ".....", "..X.."}},
    {' ', {"...", "...", "...", "...", "...", "...", "..."}},
};

constexpr GlyphDef kCaptionGlyphs[] = {
    {'0', {"XXX", "X.X", "X.X", "X.X", "XXX"}},
    {'1', {".X.", "XX.", ".X.", ".X.", "XXX"}},
    {'2', {"XX.", "..X", ".X.", "X..", "XXX"}},
    {'3', {"XX.", "..X", ".X.", "..X", "XX."}},
    {'4', {"X.X", "X.X", "XXX", "..X", "..X"}},
    {'5', {"XXX", "X..", "XX.", "..X", "XX."}},
    {'6', {".XX", "X..", "XXX", "X.X", "XXX"}},
    {'7', {"XXX", "..X", ".X.", ".X.", ".X."}},
    {'8', {"XXX", "X.X", "XXX", "X.X", "XXX"}},
    {'9', {"XXX", "X.X", "XXX", "..X", "XX."}},
    {'A', {".X.", "X.X", "XXX", "X.X", "X.X"}},
    {'B', {"XX.", "X.X", "XX.", "X.X", "XX."}},
    {'C', {".XX", "X..", "X..", "X..", ".XX"}},
    {'D', {"XX.", "X.X", "X.X", "X.X", "XX."}},
    {'E', {"XXX", "X..", "XX.", "X..", "XXX"}},
    {'F', {"XXX", "X..", "XX.", "X..", "X.."}},
    {'G', {".XX", "X..", "X.X", "X.X", ".XX"}},
    {'H', {"X.X", "X.X", "XXX", "X.X", "X.X"}},
    {'I', {"XXX", ".X.", ".X.", ".X.", "XXX"}},
    {'J', {"..X", "..X", "..X", "X.X", ".X."}},
    {'K', {"X.X", "X.X", "XX.", "X.X", "X.X"}},
    {'L', {"X..", "X..", "X..", "X..", "XXX"}},
    {'M', {"X...X", "XX.XX", "X.X.X", "X...X", "X...X"}},
    {'N', {"X..X", "XX.X", "X.XX", "X..X", "X..X"}},
    {'O', {".X.", "X.X", "X.X", "X.X", ".X."}},
    {'P', {"XX.", "X.X", "XX.", "X..", "X.."}},
    {'Q', {".X.", "X.X", "X.X", "XX.", ".XX"}},
    {'R', {"XX.", "X.X", "XX.", "X.X", "X.X"}},
    {'S', {".XX", "X..", ".X.", "..X", "XX."}},
    {'T', {"XXX", ".X.", ".X.", ".X.", ".X."}},
    {'U', {"X.X", "X.X", "X.X", "X.X", "XXX"}},
    {'V', {"X.X", "X.X", "X.X", "X.X", ".X."}},
    {'W', {"X...X", "X...X", "X.X.X", "XX.XX", "X...X"}},
    {'X', {"X.X", "X.X", ".X.", "X.X", "X.X"}},
    {'Y', {"X.X", "X.X", ".X.", ".X.", ".X."}},
    {'Z', {"XXX", "..X", ".X.", "X..", "XXX"}},
    {'.', {".", ".", ".", ".", "X"}},
    {':', {".", "X", ".", "X", "."}},
    {'-', {"...", "...", "XXX", "...", "..."}},
    {'/', {"..X", "..X", ".X.", "X..", "X.."}},
    {' ', {"..", "..", "..", "..", ".."}},
};

constexpr Font kGameFont{8, 8, kGameGlyphs};
constexpr Font kLabelFont{7, 6, kLabelGlyphs};
constexpr Font kCaptionFont{5, 0, kCaptionGlyphs};

int glyph_advance(const Font& font, const GlyphDef* glyph) {
  if (font.pitch != 0) return font.pitch;
  return glyph != nullptr ? static_cast<int>(glyph->rows[0].size()) + 1 : 3;
}

}  // namespace

const Font& game_font() {
  return kGameFont;
}
const Font& label_font() {
  return kLabelFont;
}
const Font& caption_font() {
  return kCaptionFont;
}

const GlyphDef* find_glyph(const Font& font, char ch) {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (const GlyphDef& g : font.glyphs) {
    if (g.ch == upper) return &g;
  }
  return nullptr;
}

Canvas glyph_mask(const Font& font, char ch) {
  const GlyphDef* glyph = find_glyph(font, ch);
  int width = font.pitch != 0 ? font.pitch : glyph_advance(font, glyph) - 1;
  Canvas mask(width, font.height);
  if (glyph == nullptr) return mask;
  for (int y = 0; y < font.height; ++y) {
    std::string_view row = glyph->rows[y];
    for (int x = 0; x < static_cast<int>(row.size()) && x < width; ++x) {
      if (row[x] == 'X') mask.set(x, y, 1);
    }
  }
  return mask;
}

int text_width(const Font& font, std::string_view text) {
  int width = 0;
  for (char ch : text) width += glyph_advance(font, find_glyph(font, ch));
  // The trailing gap of a proportional font is not part of the text.
  return font.pitch == 0 && width > 0 ? width - 1 : width;
}

Canvas text_mask(const Font& font, std::string_view text) {
  Canvas mask(text_width(font, text), font.height);
  draw_text(mask, font, text, 0, 0, 1);
  return mask;
}

int draw_text(Canvas& canvas, const Font& font, std::string_view text, int x, int y, Colour c) {
  for (char ch : text) {
    stamp(canvas, glyph_mask(font, ch), x, y, c);
    x += glyph_advance(font, find_glyph(font, ch));
  }
  return x;
}

void draw_text_centred(Canvas& canvas, const Font& font, std::string_view text, int cx, int y,
                       Colour c) {
  draw_text(canvas, font, text, cx - text_width(font, text) / 2, y, c);
}

}  // namespace artgen
