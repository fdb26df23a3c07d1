#include "tools/artgen/preview.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "play/hex_tri/hexagon_sprites.h"
#include "play/hex_tri/triangle_sprites.h"
#include "play/painter.h"
#include "play/panel_sprites.h"
#include "png/png_writer.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/triangle_sheet.h"

namespace artgen {

namespace {

// The previews draw in palette indices. Preview-only colours, above the sixteen of a colour set.
constexpr Colour kBackdrop = 16;
constexpr Colour kCheckLight = 17;
constexpr Colour kCheckDark = 18;
constexpr Colour kCaption = 19;

std::uint32_t xrgb(const Target& target, ColourSet set, Colour c) {
  switch (c) {
    case kBackdrop:
      return 0x202020;
    case kCheckLight:
      return 0x5a4a5a;
    case kCheckDark:
      return 0x3a2a3a;
    case kCaption:
      return 0xf0f070;
    default:
      return target.rgb(set, c);
  }
}

bool write_canvas(const Target& target, const Canvas& canvas, ColourSet set,
                  const std::string& path, int scale) {
  int w = canvas.width() * scale;
  int h = canvas.height() * scale;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      out[static_cast<std::size_t>(y) * w + x] = xrgb(target, set, canvas.at(x / scale, y / scale));
    }
  }
  return png::write_rgb(path, w, h, out);
}

// The sheet with its sprites in the target's colour indices.
Sheet shown_sheet(const Target& target, const Sheet& sheet) {
  Sheet out(sheet.name(), sheet.colour_set(), sheet.capacity());
  for (int n = 1; n <= sheet.count(); ++n) {
    if (!sheet.has(n)) continue;
    const Sprite& s = sheet.sprite(n);
    out.put(n, target.shown(s, sheet.colour_set()), s.draw);
  }
  return out;
}

// A sprite as the preview shows it: what a transparent draw leaves out as a checker pattern.
void place_sprite(Canvas& dst, const Sprite& sprite, int x, int y) {
  for (int sy = 0; sy < sprite.image.height(); ++sy) {
    for (int sx = 0; sx < sprite.image.width(); ++sx) {
      Colour c = sprite.image.at(sx, sy);
      if (c == kShownClear) c = ((sx / 2 + sy / 2) & 1) ? kCheckLight : kCheckDark;
      dst.set(x + sx, y + sy, c);
    }
  }
}

const Sheet* find_sheet(const std::vector<Sheet>& sheets, std::string_view name) {
  for (const Sheet& s : sheets) {
    if (s.name() == name) return &s;
  }
  return nullptr;
}

// Draws as the game does: transparent draws leave the screen where the sprite is clear.
void draw(Canvas& screen, const Sheet& sheet, int number, int x, int y) {
  if (!sheet.has(number)) return;
  const Canvas& image = sheet.sprite(number).image;
  for (int sy = 0; sy < image.height(); ++sy) {
    for (int sx = 0; sx < image.width(); ++sx) {
      Colour c = image.at(sx, sy);
      if (c != kShownClear) screen.set(x + sx, y + sy, c);
    }
  }
}

// A transparent draw reversed left to right within the sprite's own rectangle.
void draw_mirrored(Canvas& screen, const Sheet& sheet, int number, int x, int y) {
  if (!sheet.has(number)) return;
  const Canvas& image = sheet.sprite(number).image;
  for (int sy = 0; sy < image.height(); ++sy) {
    for (int sx = 0; sx < image.width(); ++sx) {
      Colour c = image.at(sx, sy);
      if (c != kShownClear) screen.set(x + image.width() - 1 - sx, y + sy, c);
    }
  }
}

// Pictures paint their whole rectangle, from x rounded down to a multiple of `step`.
void draw_picture(Canvas& screen, const Sheet& sheet, int number, int x, int y, int step) {
  if (!sheet.has(number)) return;
  const Canvas& image = sheet.sprite(number).image;
  for (int sy = 0; sy < image.height(); ++sy) {
    for (int sx = 0; sx < image.width(); ++sx) {
      Colour c = image.at(sx, sy);
      screen.set(x - x % step + sx, y + sy, c == kShownClear ? 0 : c);
    }
  }
}

// The game's text drawing: digits, letters, '/', spaces; anything else ends the text.
void draw_game_text(Canvas& screen, const Sheet& font, std::string_view text, int x, int y) {
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      draw(screen, font, ch - 47, x, y);
    } else if (ch >= 'a' && ch <= 'z') {
      draw(screen, font, ch - 86, x, y);
    } else if (ch >= 'A' && ch <= 'Z') {
      draw(screen, font, ch - 54, x, y);
    } else if (ch == '/') {
      draw(screen, font, 117, x, y);
    } else if (ch != ' ') {
      return;
    }
    x += 8;
  }
}

void draw_number(Canvas& screen, const Sheet& side, unsigned value, int x0, int y) {
  unsigned divisor = 10000;
  bool started = false;
  for (int cell = 0; cell < 5; ++cell, divisor /= 10) {
    unsigned digit = value / divisor % 10;
    if (digit != 0 || cell == 4) started = true;
    if (started) draw(screen, side, 31 + static_cast<int>(digit), x0 + 8 * cell, y);
  }
}

struct Button {
  int x, y, segments, body;
};

// The pieces only: the game draws the body once, then presses and releases over it.
void draw_button_look(Canvas& screen, const Sheet& font, Button b, bool pressed) {
  if (pressed) {
    for (int k = 0; k < b.segments; ++k) draw(screen, font, 68, b.x + 16 * k, b.y);
    draw(screen, font, 69, b.x + 16 * b.segments - 1, b.y + 1);
  } else {
    draw(screen, font, 70, b.x, b.y);
    for (int k = 1; k < b.segments; ++k) draw(screen, font, 71, b.x + 16 * k, b.y);
    draw(screen, font, 72, b.x + 16 * b.segments - 1, b.y + 1);
  }
}

void draw_button(Canvas& screen, const Sheet& font, Button b, bool pressed) {
  draw(screen, font, b.body, b.x, b.y);
  draw_button_look(screen, font, b, pressed);
}

// A fixed board without equal neighbours, with a few holes, for the play-screen mock-ups.
int demo_cell(int row, int column, int side) {
  if ((row * 7 + column * 3) % 23 == 0 || (row > side - 3 && column < 3)) return 0;
  int c = (row * 2 + column * 5 + (row * column) % 3) % 6;
  return c + 1;
}

std::vector<int> demo_board(int side) {
  std::vector<int> board(static_cast<std::size_t>(side) * side);
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      int v = demo_cell(r, c, side);
      while (v != 0 && ((c > 0 && board[r * side + c - 1] == v) ||
                        (r > 0 && board[(r - 1) * side + c] == v))) {
        v = v % 6 + 1;
      }
      board[r * side + c] = v;
    }
  }
  return board;
}

// --- the hexagon board, drawn as its painter draws it ---------------------------------------

namespace hex = play::hex_sprites;

struct HexPlace {
  int x, y;
};

HexPlace hex_cell_place(int row, int column) {
  return {9 + 20 * column + (row % 2 == 0 ? 10 : 0), 7 + 15 * row};
}

// The ten small hexagons over the cover, one of them picked.
void draw_hexagon_reserve(Canvas& screen, const Sheet& side, const Sheet& tiles) {
  draw(screen, side, 1, 208, 132);
  for (int k = 0; k < 10; ++k) {
    int v = (k * 5 + k / 4) % 7;
    int x = 212 + 16 * (k % 2) + (k / 2 % 2 == 0 ? 8 : 0);
    int y = 132 + 12 * (k / 2);
    draw(screen, tiles, v == 0 ? hex::kEmptySlot : hex::reserve_tile(v), x, y);
    if (k == 3) draw(screen, tiles, hex::kSlotMark, x, y);
  }
}

// A fixed board without equal neighbours across the shifted rows, with a few holes.
std::vector<int> hexagon_demo_board() {
  std::vector<int> board(108);
  auto at = [&](int r, int c) -> int& { return board[static_cast<std::size_t>(r * 9 + c)]; };
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 9; ++c) {
      if ((r * 7 + c * 3) % 19 == 0 || (r > 9 && c < 2)) continue;
      int v = (r * 2 + c * 5 + (r * c) % 3) % 6 + 1;
      // The neighbours already placed: left, and the two in the row above.
      int up = r % 2 == 0 ? c : c - 1;
      for (int tries = 0; tries < 6; ++tries) {
        bool clash = (c > 0 && at(r, c - 1) == v) || (r > 0 && up >= 0 && at(r - 1, up) == v) ||
                     (r > 0 && up + 1 < 9 && at(r - 1, up + 1) == v);
        if (!clash) break;
        v = v % 6 + 1;
      }
      at(r, c) = v;
    }
  }
  return board;
}

void draw_hexagon_board(Canvas& screen, const Sheet& tiles, const std::vector<int>& board) {
  draw(screen, tiles, hex::kFrameEdge, 8, 4);
  for (int k = 0; k < 19; ++k) {
    int x = 9 + 10 * k;
    if (k % 2 == 0) {
      draw_mirrored(screen, tiles, hex::kTopBorder, x - hex::kPieceMirrorShift, 4);
    } else {
      draw(screen, tiles, hex::kTopBorder, x, 4);
    }
  }
  draw(screen, tiles, hex::kFrameEdge, 199, 4);
  for (int r = 0; r < 12; ++r) {
    int y = 7 + 15 * r;
    if (r % 2 == 0) {
      draw(screen, tiles, hex::kFrameHalfCell, 8, y);
    } else {
      draw(screen, tiles, hex::kFrameEdge, 8, y + 5);
    }
    for (int c = 0; c < 9; ++c) {
      int v = board[static_cast<std::size_t>(r * 9 + c)];
      HexPlace p = hex_cell_place(r, c);
      draw(screen, tiles, v == 0 ? hex::kEmptyCell : hex::plain_tile(v), p.x, p.y);
    }
    if (r % 2 == 0) {
      draw(screen, tiles, hex::kFrameEdge, 199, y + 5);
    } else {
      draw_mirrored(screen, tiles, hex::kFrameHalfCell, 184, y);
    }
  }
  draw(screen, tiles, hex::kFrameEdge, 8, 186);
  for (int k = 0; k < 19; ++k) {
    int x = 9 + 10 * k;
    if (k % 2 == 0) {
      draw(screen, tiles, hex::kBottomBorder, x, 187);
    } else {
      draw_mirrored(screen, tiles, hex::kBottomBorder, x - hex::kPieceMirrorShift, 187);
    }
  }
  draw(screen, tiles, hex::kFrameEdge, 199, 186);
}

// Which board's reserve the side panel shows, in that board's tile sheet.
enum class Reserve { kLargeSquares, kSmallSquares, kHexagons };

void draw_side_panel(Canvas& screen, const Sheet& side, const Sheet& tiles, Reserve reserve,
                     bool competition, bool helps) {
  if (competition) {
    draw(screen, side, 26, 208, 53);
    draw(screen, side, 29, 220, 56);
    draw_number(screen, side, 8, 250, 57);
  } else {
    draw(screen, side, 25, 208, 53);
  }
  if (helps) {
    draw(screen, side, 26, 208, 73);
    draw(screen, side, 27, 216, 77);
    draw(screen, side, 30, 253, 77);
    draw(screen, side, 30, 282, 77);
    const int digits[6] = {0, 0, 0, 3, 3, 0};
    const int xs[6] = {234, 242, 263, 271, 292, 300};
    for (int i = 0; i < 6; ++i) draw(screen, side, 31 + digits[i], xs[i], 77);
  } else {
    draw(screen, side, 25, 208, 73);
  }
  draw(screen, side, 43, 208, 91);
  draw(screen, side, competition ? 59 : 47, 264, 91);
  draw(screen, side, helps ? 51 : 42, 208, 111);
  draw(screen, side, 55, 264, 111);
  if (helps) {
    if (reserve == Reserve::kHexagons) {
      draw_hexagon_reserve(screen, side, tiles);
    } else {
      bool large = reserve == Reserve::kLargeSquares;
      int slots = large ? 12 : 48;
      int per_row = large ? 3 : 6;
      int size = large ? 16 : 8;
      for (int k = 0; k < slots; ++k) {
        int v = (k * 5 + k / 4) % 7;
        int n = v == 0 ? (large ? 237 : 141) : v;
        draw(screen, tiles, n, 208 + size * (k % per_row), 132 + size * (k / per_row));
      }
      draw(screen, tiles, large ? 236 : 140, 208 + size, 132);
    }
    draw(screen, side, 2, 264, 132);
    const int digits[3] = {7, 3, 1};
    const int columns[3] = {296, 280, 264};
    for (int col = 0; col < 3; ++col) {
      for (int i = 1; i <= digits[col]; ++i) {
        draw(screen, side, 3 + col, columns[col], 190 - 6 * (i - 1));
      }
    }
  } else {
    draw(screen, side, 1, 208, 132);
    draw(screen, side, 2, 264, 132);
    const int counts[6] = {23, 0, 31, 105, 7, 19};
    for (int c = 6; c >= 1; --c) {
      int y = 185 - 9 * (6 - c);
      draw(screen, side, 7 + c, 271, y);
      int v = counts[c - 1];
      int d[3] = {v / 100, v / 10 % 10, v % 10};
      bool started = false;
      for (int i = 0; i < 3; ++i) {
        started = started || d[i] != 0;
        draw(screen, side, started ? 15 + d[i] : 14, 282 + 7 * i, y);
      }
    }
  }
}

Canvas square_play_screen(const Sheet& des1, const Sheet& side, const Sheet& tiles, int side_cells,
                          bool competition, bool helps) {
  Canvas screen(320, 200);
  draw_picture(screen, des1, 1, 0, 0, 1);
  int size = 192 / side_cells;
  std::vector<int> board = demo_board(side_cells);
  int empty = side_cells == 12 ? 235 : 139;
  int mark = side_cells == 12 ? 236 : 140;
  for (int r = 0; r < side_cells; ++r) {
    for (int c = 0; c < side_cells; ++c) {
      int v = board[r * side_cells + c];
      draw(screen, tiles, v == 0 ? empty : v, 8 + size * c, 4 + size * r);
    }
  }
  for (int r = 0; r < side_cells; ++r) {
    for (int c = 0; c < side_cells; ++c) {
      if (board[r * side_cells + c] == 0) {
        draw(screen, tiles, mark, 8 + size * c, 4 + size * r);
        r = side_cells;
        break;
      }
    }
  }
  draw_side_panel(screen, side, tiles,
                  side_cells == 12 ? Reserve::kLargeSquares : Reserve::kSmallSquares, competition,
                  helps);
  return screen;
}

// Frames of the swap animation as the game shows them: each row a pair of cells, each column a
// tick. The large board runs eight frames per direction, the small board four played both ways.
Canvas swap_strip(const Sheet& tiles, bool large) {
  int cell = large ? 16 : 8;
  int gap = cell;
  int pair_w = 2 * cell + gap;
  Canvas strip(9 * pair_w + gap, 4 * (2 * cell + gap) + gap, kBackdrop);
  auto sprite_for = [large](int colour, int table, int f) {
    if (large) {
      int entry = f - 1;
      if (entry == 0) return colour;
      return (colour - 1) * 32 + 7 + 8 * table + (8 - entry);
    }
    int entry = f >= 6 ? 10 - f : f - 1;
    if (entry == 0) return colour;
    return (colour - 1) * 16 + 7 + 4 * table + (entry - 1);
  };
  for (int pair = 0; pair < 4; ++pair) {
    int ca = 1 + pair;
    int cb = 6 - pair;
    // A lies left of or above B: A uses the "partner right" or "partner below" frames.
    bool horizontal = pair < 2;
    int a_table = horizontal ? 0 : 2;
    int b_table = horizontal ? 1 : 3;
    for (int f = 9; f >= 1; --f) {
      int ax = gap + (9 - f) * pair_w;
      int ay = gap + pair * (2 * cell + gap);
      int bx = horizontal ? ax + cell : ax;
      int by = horizontal ? ay : ay + cell;
      draw(strip, tiles, sprite_for(f <= 5 ? cb : ca, a_table, f), ax, ay);
      draw(strip, tiles, sprite_for(f <= 5 ? ca : cb, b_table, f), bx, by);
    }
  }
  return strip;
}

Canvas clear_strip(const Sheet& tiles, int cell, int first_clear, int empty, int mark) {
  int gap = cell / 2;
  Canvas strip(8 * (cell + gap) + gap, 6 * (cell + gap) + gap, kBackdrop);
  for (int c = 1; c <= 6; ++c) {
    int y = gap + (c - 1) * (cell + gap);
    for (int f = 7; f >= 0; --f) {
      int x = gap + (7 - f) * (cell + gap);
      draw(strip, tiles, c, x, y);
      int n = f == 7 ? mark : f == 0 ? empty : first_clear + 6 * (c - 1) + (6 - f);
      draw(strip, tiles, n, x, y);
    }
  }
  return strip;
}

Canvas hexagon_play_screen(const Sheet& des1, const Sheet& side, const Sheet& tiles) {
  Canvas screen(320, 200);
  draw_picture(screen, des1, 1, 0, 0, 1);
  std::vector<int> board = hexagon_demo_board();
  draw_hexagon_board(screen, tiles, board);
  for (int cell = 0; cell < 108; ++cell) {
    if (board[static_cast<std::size_t>(cell)] != 0) continue;
    HexPlace p = hex_cell_place(cell / 9, cell % 9);
    draw(screen, tiles, hex::kMark, p.x, p.y);
    break;
  }
  draw_side_panel(screen, side, tiles, Reserve::kHexagons, false, true);
  return screen;
}

// The three exchanges (across a row, down-right, down-left), frame by frame as the painter
// draws them over a board: each row of the strip one exchange, each column a tick.
Canvas hexagon_swap_strip(const Sheet& tiles) {
  struct Exchange {
    int first_row, first_column, second_row, second_column;
    std::array<std::pair<int, int>, 2> pieces;
    const std::array<hex::SwapOffsets, 4>* offsets;
    std::uint16_t pattern;
    bool horizontal;
  };
  const Exchange exchanges[] = {
      {5, 3, 5, 4, {{{4, 3}, {6, 3}}}, &hex::kHorizontalOffsets, 0x5555, true},
      {4, 4, 5, 5, {{{5, 4}, {4, 5}}}, &hex::kDownRightOffsets, 0x0000, false},
      {4, 4, 5, 4, {{{4, 3}, {5, 5}}}, &hex::kDownLeftOffsets, 0xFFFF, false},
  };
  constexpr int kW = 64;
  constexpr int kH = 54;
  constexpr int kGap = 6;
  Canvas strip(9 * (kW + kGap) + kGap, 3 * (kH + kGap) + kGap, kBackdrop);
  const std::vector<int> board = hexagon_demo_board();
  int row = 0;
  for (const Exchange& e : exchanges) {
    Canvas screen(320, 200);
    draw_hexagon_board(screen, tiles, board);
    HexPlace p1 = hex_cell_place(e.first_row, e.first_column);
    HexPlace p2 = hex_cell_place(e.second_row, e.second_column);
    int colour1 = 1 + row * 2;
    int colour2 = 2 + row * 2;
    const hex::SwapTable table1 =
        e.horizontal ? hex::SwapTable::kHorizontal : hex::SwapTable::kDiagonalUpper;
    const hex::SwapTable table2 =
        e.horizontal ? hex::SwapTable::kHorizontal : hex::SwapTable::kDiagonalLower;
    std::uint16_t pattern = e.pattern;
    auto rotate = [&] {
      bool out = (pattern & 1) != 0;
      pattern = static_cast<std::uint16_t>((pattern >> 1) | (pattern << 15));
      return out;
    };
    auto tile = [&](bool first, int colour, int index) {
      HexPlace at = first ? p1 : p2;
      if (index < 0) {
        draw(screen, tiles, hex::plain_tile(colour), at.x, at.y);
        return;
      }
      const hex::SwapOffsets& o = (*e.offsets)[static_cast<std::size_t>(index)];
      int x = at.x + (first ? o.dx1 : o.dx2);
      int y = at.y + (first ? o.dy1 : o.dy2);
      int n = hex::swap_frame(first ? table1 : table2, colour, index);
      if (rotate()) {
        draw_mirrored(screen, tiles, n, x, y);
      } else {
        draw(screen, tiles, n, x, y);
      }
    };
    for (int f = 9; f >= 1; --f) {
      int index = f >= 6 ? 9 - f : f - 2;
      if (f == 5) {
        std::swap(colour1, colour2);
        rotate();
      }
      tile(f >= 6, f >= 6 ? colour1 : colour2, index);
      for (auto [r, c] : e.pieces) {
        HexPlace at = hex_cell_place(r, c);
        int v = board[static_cast<std::size_t>(r * 9 + c)];
        draw(screen, tiles, v == 0 ? hex::kEmptyCell : hex::plain_tile(v), at.x, at.y);
      }
      tile(f < 6, f >= 6 ? colour2 : colour1, index);
      Canvas view = cut(screen, {p1.x - 22, p1.y - 12, kW, kH});
      blit(strip, view, kGap + (9 - f) * (kW + kGap), kGap + row * (kH + kGap), false);
    }
    ++row;
  }
  return strip;
}

// --- the triangle board, drawn as its painter draws it --------------------------------------

namespace tri = play::tri;

void draw_oriented(Canvas& screen, const Sheet& dest, int number, int x, int y, bool right) {
  if (right) {
    draw(screen, dest, number, x, y);
  } else {
    draw_mirrored(screen, dest, number, x - tri::kMirrorShift, y);
  }
}

void draw_cell(Canvas& screen, const Sheet& dest, int content, int x, int y, bool right) {
  if (content == 0) {
    draw_oriented(screen, dest, tri::kEmptyCellSprite, x, y, right);
  } else {
    draw(screen, dest, right ? tri::right_tile_sprite(content) : tri::left_tile_sprite(content), x,
         y);
  }
}

bool points_right(int row, int column) {
  return (row + column) % 2 != 0;
}

// A fixed board without equal neighbours (up, down and across the vertical sides), with holes.
std::vector<int> triangle_demo_board() {
  std::vector<int> board(16 * 9);
  for (int r = 15; r >= 0; --r) {
    for (int c = 8; c >= 0; --c) {
      int v = (r * 5 + c * 2 + (r * c) % 4) % 6 + 1;
      if ((r * 7 + c * 3) % 19 == 0 || (r > 12 && c < 2)) v = 0;
      auto clashes = [&](int colour) {
        if (r < 15 && board[(r + 1) * 9 + c] == colour) return true;
        return !points_right(r, c) && c < 8 && board[r * 9 + c + 1] == colour;
      };
      while (v != 0 && clashes(v)) v = v % 6 + 1;
      board[r * 9 + c] = v;
    }
  }
  return board;
}

void draw_triangle_board(Canvas& screen, const Sheet& dest, const std::vector<int>& board) {
  draw(screen, dest, tri::kSideFrameSprite, 8, 4);
  for (int k = 0; k < 9; ++k)
    draw_oriented(screen, dest, tri::kTopFrameSprite, 14 + 20 * k, 4, k % 2 == 0);
  draw(screen, dest, tri::kSideFrameSprite, 194, 4);
  for (int r = 0; r < 16; ++r) {
    int y = 7 + 11 * r;
    draw(screen, dest, tri::kSideFrameSprite, 8, y);
    for (int c = 0; c < 9; ++c) {
      draw_cell(screen, dest, board[static_cast<std::size_t>(r * 9 + c)], 14 + 20 * c, y,
                points_right(r, c));
    }
    draw(screen, dest, tri::kSideFrameSprite, 194, y);
  }
  for (int y : {183, 185}) draw(screen, dest, tri::kSideFrameSprite, 8, y);
  for (int k = 0; k < 9; ++k) {
    draw_oriented(screen, dest, tri::kBottomFrameSprite, 14 + 20 * k, 183, k % 2 != 0);
  }
  for (int y : {183, 185}) draw(screen, dest, tri::kSideFrameSprite, 194, y);
}

// One tick of an exchange, drawn as the game draws it over the frame before.
struct ExchangePair {
  int first_row, first_column, second_row, second_column;
};

void draw_exchange_frame(Canvas& screen, const Sheet& dest, int origin_x, int origin_y,
                         const ExchangePair& pair, int first_colour, int second_colour, int frame) {
  const bool horizontal = pair.first_row == pair.second_row;
  const int x1 = origin_x + 20 * pair.first_column;
  const int y1 = origin_y + 11 * pair.first_row;
  const int x2 = origin_x + 20 * pair.second_column;
  const int y2 = origin_y + 11 * pair.second_row;
  const bool exchanged = frame <= 5;
  const int c1 = exchanged ? second_colour : first_colour;
  const int c2 = exchanged ? first_colour : second_colour;
  const int index = play::swap_frame_index(frame);
  const bool all_mirrored = !horizontal && !points_right(pair.first_row, pair.first_column);
  if (index < 0) {
    int s1 = horizontal ? tri::left_tile_sprite(c1) : tri::right_tile_sprite(c1);
    int s2 = horizontal ? tri::right_tile_sprite(c2) : tri::left_tile_sprite(c2);
    if (all_mirrored) {
      s1 = tri::other_orientation(s1);
      s2 = tri::other_orientation(s2);
    }
    draw(screen, dest, s1, x1, y1);
    draw(screen, dest, s2, x2, y2);
    return;
  }
  if (horizontal) {
    const int dx[4] = {-12, 4, 4, 4};
    draw_mirrored(screen, dest, tri::exchange_frame_sprite(c1, tri::ExchangeTable::kSide, index),
                  x1 + dx[index], y1);
    draw(screen, dest, tri::exchange_frame_sprite(c2, tri::ExchangeTable::kSide, index), x2, y2);
    return;
  }
  const int dy = kVerticalExchangeDy[static_cast<std::size_t>(index)];
  draw_oriented(screen, dest, tri::exchange_frame_sprite(c1, tri::ExchangeTable::kUpper, index), x1,
                y1 + dy, !all_mirrored);
  draw_oriented(screen, dest, tri::exchange_frame_sprite(c2, tri::ExchangeTable::kLower, index), x2,
                y2, !all_mirrored);
}

Canvas triangle_play_screen(const Sheet& des1, const Sheet& des3, const Sheet& dest) {
  namespace panel = play::panel;
  Canvas screen(320, 200);
  blit(screen, des1.sprite(1).image, 0, 0, false);
  std::vector<int> board = triangle_demo_board();
  draw_triangle_board(screen, dest, board);
  // The hover mark on the first hole.
  for (int cell = 0; cell < 144; ++cell) {
    if (board[static_cast<std::size_t>(cell)] != 0) continue;
    draw_oriented(screen, dest, tri::kMarkSprite, 14 + 20 * (cell % 9), 7 + 11 * (cell / 9),
                  points_right(cell / 9, cell % 9));
    break;
  }
  draw(screen, des3, panel::kPlateSprites.plain, 208, 53);
  draw(screen, des3, panel::kPlateSprites.display, 208, 73);
  draw(screen, des3, panel::kPlateSprites.clock_label, 216, 77);
  draw(screen, des3, panel::kPlateSprites.clock_separator, 253, 77);
  draw(screen, des3, panel::kPlateSprites.clock_separator, 282, 77);
  const int digits[6] = {0, 0, 0, 4, 0, 0};
  const int xs[6] = {234, 242, 263, 271, 292, 300};
  for (int i = 0; i < 6; ++i) draw(screen, des3, panel::display_digit_sprite(digits[i]), xs[i], 77);
  draw(screen, des3, panel::kButtonSprites.undo, 208, 91);
  draw(screen, des3, panel::kButtonSprites.end, 264, 91);
  draw(screen, des3, panel::kButtonSprites.compaction, 208, 111);
  draw(screen, des3, panel::kButtonSprites.statistics, 264, 111);
  draw(screen, des3, panel::kCoverSprite, 208, 132);
  for (int k = 0; k < 10; ++k) {
    int v = (k * 5 + k / 4) % 7;
    bool right = points_right(k / 2, k % 2);
    int x = 212 + 20 * (k % 2);
    int y = 132 + 11 * (k / 2);
    if (v == 0) {
      draw(screen, dest, right ? tri::kEmptyRightSlotSprite : tri::kEmptyLeftSlotSprite, x, y);
    } else {
      draw_cell(screen, dest, v, x, y, right);
    }
  }
  draw_oriented(screen, dest, tri::kMarkSprite, 232, 143, points_right(1, 1));
  draw(screen, des3, panel::kScoreBackgroundSprite, 264, 132);
  const int beads[3] = {6, 2, 1};
  const int columns[3] = {296, 280, 264};
  for (int col = 0; col < 3; ++col) {
    for (int i = 1; i <= beads[col]; ++i) {
      draw(screen, des3, 3 + col, columns[col], 190 - 6 * (i - 1));
    }
  }
  return screen;
}

Canvas triangle_exchange_strip(const Sheet& dest) {
  // A patch of 3 columns and 5 rows of cells around each pair, drawn once, then the nine ticks of
  // the exchange one after the other over it, as the screen shows them.
  constexpr int kPatchW = 3 * 20 + 16;
  constexpr int kPatchH = 5 * 11 + 16;
  const ExchangePair pairs[] = {{2, 0, 2, 1}, {1, 1, 2, 1}, {2, 1, 3, 1}};
  Canvas strip(9 * (kPatchW + 4) + 4, 3 * (kPatchH + 4) + 4, kBackdrop);
  for (std::size_t p = 0; p < std::size(pairs); ++p) {
    Canvas patch(kPatchW, kPatchH);
    const int ox = 14;
    const int oy = 4;
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 3; ++c) {
        draw_cell(patch, dest, (r * 2 + c * 3 + static_cast<int>(p)) % 6 + 1, ox + 20 * c,
                  oy + 11 * r, points_right(r, c));
      }
    }
    const ExchangePair& pair = pairs[p];
    const int first = 1 + static_cast<int>(p);
    const int second = 6 - static_cast<int>(p);
    for (int frame = 9; frame >= 1; --frame) {
      draw_exchange_frame(patch, dest, ox, oy, pair, first, second, frame);
      blit(strip, patch, 4 + (9 - frame) * (kPatchW + 4), 4 + static_cast<int>(p) * (kPatchH + 4),
           false);
    }
  }
  return strip;
}

Canvas triangle_clear_strip(const Sheet& dest) {
  Canvas strip(8 * 36 + 4, 12 * 24 + 4, kBackdrop);
  for (int c = 1; c <= 6; ++c) {
    for (int right = 0; right < 2; ++right) {
      int y = 4 + ((c - 1) * 2 + right) * 24;
      for (int f = 7; f >= 0; --f) {
        int x = 16 + (7 - f) * 36;
        draw_cell(strip, dest, c, x, y, right != 0);
        int n = f == 7   ? tri::kMarkSprite
                : f == 0 ? tri::kEmptyCellSprite
                         : tri::clear_frame_sprite(c, tri::kClearFramesPerColour - f);
        draw_oriented(strip, dest, n, x, y, right != 0);
      }
    }
  }
  return strip;
}

}  // namespace

bool write_sheet_preview(const Target& target, const Sheet& drawn, const std::string& path,
                         int scale) {
  const Sheet sheet = shown_sheet(target, drawn);
  constexpr int kMaxRow = 336;
  constexpr int kGap = 4;
  const Font& font = caption_font();
  struct Place {
    int number, x, y;
  };
  std::vector<Place> places;
  int x = kGap;
  int y = kGap;
  int row_h = 0;
  int width = 0;
  for (int n = 1; n <= sheet.count(); ++n) {
    if (!sheet.has(n)) continue;
    const Canvas& img = sheet.sprite(n).image;
    int cell_w = std::max(img.width(), text_width(font, std::to_string(n)));
    int cell_h = img.height() + font.height + 2;
    if (x + cell_w > kMaxRow && x > kGap) {
      x = kGap;
      y += row_h + kGap;
      row_h = 0;
    }
    places.push_back({n, x, y});
    x += cell_w + kGap;
    row_h = std::max(row_h, cell_h);
    width = std::max(width, x);
  }
  Canvas out(std::max(width, 16), y + row_h + kGap, kBackdrop);
  for (const Place& p : places) {
    draw_text(out, font, std::to_string(p.number), p.x, p.y, kCaption);
    place_sprite(out, sheet.sprite(p.number), p.x, p.y + font.height + 2);
  }
  return write_canvas(target, out, sheet.colour_set(), path, scale);
}

bool write_picture_preview(const Target& target, const Sprite& picture, ColourSet set,
                           const std::string& path, int scale) {
  return write_canvas(target, target.shown(picture, set), set, path, scale);
}

bool write_screen_previews(const Target& target, const std::vector<Sheet>& drawn,
                           const std::string& dir, int scale) {
  std::vector<Sheet> sheets;
  for (const Sheet& s : drawn) sheets.push_back(shown_sheet(target, s));
  bool ok = true;
  auto save = [&](const Canvas& c, ColourSet set, const char* name) {
    ok = write_canvas(target, c, set, dir + "/" + name + ".png", scale) && ok;
  };
  const int step = target.layout.opaque_column_step;
  const Sheet* dsm1 = find_sheet(sheets, "dsm1");
  const Sheet* dsm2 = find_sheet(sheets, "dsm2");
  const Sheet* des1 = find_sheet(sheets, "des1");
  const Sheet* des3 = find_sheet(sheets, "des3");
  const Sheet* des4 = find_sheet(sheets, "des4");
  const Sheet* desg = find_sheet(sheets, "desg");
  const Sheet* desp = find_sheet(sheets, "desp");
  const Sheet* dest = find_sheet(sheets, "dest");
  const Sheet* desh = find_sheet(sheets, "desh");

  if (dsm1 && dsm2) {
    Canvas menu(320, 200);
    draw_picture(menu, *dsm1, 1, 0, 0, step);
    draw_picture(menu, *dsm2, 1, 62, 30, step);
    draw_picture(menu, *dsm2, 7, 81, 120, step);
    draw_picture(menu, *dsm2, 8, 81, 154, step);
    if (des3) draw(menu, *des3, 63, 117, 61);
    save(menu, ColourSet::kMenus, "screen_main_menu");

    Canvas settings(320, 200);
    draw_picture(settings, *dsm1, 1, 0, 0, step);
    draw_picture(settings, *dsm2, 2, 60, 29, step);
    draw_picture(settings, *dsm2, 5, 272, 70, step);
    draw_picture(settings, *dsm2, 9, 45, 120, step);
    draw_picture(settings, *dsm2, 10, 45, 154, step);
    struct Mark {
      int x, y;
      bool on;
    };
    const Mark marks[] = {{60, 56, false},  {101, 56, true},  {60, 29, true},  {101, 29, false},
                          {142, 29, false}, {183, 29, false}, {142, 56, true}, {224, 29, false},
                          {183, 56, true},  {224, 56, false}};
    for (const Mark& m : marks) draw(settings, *dsm2, m.on ? 3 : 4, m.x, m.y);
    save(settings, ColourSet::kMenus, "screen_settings");

    Canvas colours(320, 200);
    draw_picture(colours, *dsm1, 1, 0, 0, step);
    const int xs[6] = {60, 126, 192, 60, 126, 192};
    const int ys[6] = {29, 29, 29, 56, 56, 56};
    for (int k = 0; k < 6; ++k) {
      draw(colours, *dsm2, k == 3 ? 11 : 12 + k, xs[k], ys[k]);
      draw(colours, *dsm2, 19 + k, xs[k] + 40, ys[k]);
    }
    draw_picture(colours, *dsm2, 6, 272, 70, step);
    draw_picture(colours, *dsm2, 9, 45, 120, step);
    draw_picture(colours, *dsm2, 10, 45, 154, step);
    save(colours, ColourSet::kMenus, "screen_colours");
  }

  if (des1 && des3 && desg) {
    save(square_play_screen(*des1, *des3, *desg, 12, true, true), ColourSet::kPlay,
         "screen_play_large");
    Canvas plain = square_play_screen(*des1, *des3, *desg, 12, false, false);
    if (des4) {
      draw_button(plain, *des4, {40, 20, 8, 67}, false);
      draw_game_text(plain, *des4, "bravo", 80, 25);
      draw_button(plain, *des4, {40, 36, 4, 66}, true);
      draw_game_text(plain, *des4, "menu", 62, 41);
      draw_button(plain, *des4, {104, 36, 4, 66}, false);
      draw_game_text(plain, *des4, "back", 120, 41);
    }
    save(plain, ColourSet::kPlay, "screen_play_training");
  }
  if (des1 && des3 && desp) {
    save(square_play_screen(*des1, *des3, *desp, 24, false, true), ColourSet::kPlay,
         "screen_play_small");
  }
  if (des1 && des3 && desh) {
    save(hexagon_play_screen(*des1, *des3, *desh), ColourSet::kPlay, "screen_play_hexagons");
  }
  if (des1 && des4) {
    Canvas choice(320, 200);
    draw_picture(choice, *des1, 1, 0, 0, step);
    draw_button(choice, *des4, {40, 68, 4, 66}, false);
    draw_game_text(choice, *des4, "new", 62, 73);
    draw_button(choice, *des4, {104, 68, 4, 66}, false);
    draw_game_text(choice, *des4, "back", 120, 73);
    save(choice, ColourSet::kPlay, "screen_new_back");
  }
  if (des4) {
    Canvas dialog(320, 200);
    draw(dialog, *des4, 67, 40, 4);
    draw(dialog, *des4, 82, 88, 8);
    const char* names[] = {"GAME1", "LEVEL12", "ABC", "MYSAVE", "TEST"};
    for (int row = 1; row <= 8; ++row) {
      int y = 20 + 16 * (row - 1);
      draw(dialog, *des4, 67, 40, y);
      if (row <= 5) {
        draw_game_text(dialog, *des4, names[row - 1], 60, y + 5);
        for (int x = 60 + 8 * static_cast<int>(std::string_view(names[row - 1]).size()); x < 124;
             x += 8) {
          draw(dialog, *des4, 116, x, y + 5);
        }
      }
    }
    draw_button_look(dialog, *des4, {40, 20 + 16 * 2, 8, 67}, true);
    draw(dialog, *des4, 64, 40, 148);
    draw(dialog, *des4, 113, 52, 153);
    draw(dialog, *des4, 64, 72, 148);
    draw(dialog, *des4, 114, 82, 153);
    draw(dialog, *des4, 66, 104, 148);
    draw_game_text(dialog, *des4, "ok", 124, 153);
    draw(dialog, *des4, 67, 40, 164);
    draw_game_text(dialog, *des4, "cancel/annul", 58, 169);
    draw(dialog, *des4, 67, 40, 180);
    draw_game_text(dialog, *des4, "ABC", 60, 185);
    draw(dialog, *des4, 115, 84, 185);
    for (int row = 0; row < 15; ++row) {
      for (int col = 0; col < 16; ++col) draw(dialog, *des4, 116, 176 + 8 * col, 5 * row);
    }
    draw_game_text(dialog, *des4, "WRITE PROTECTED", 184, 16);
    draw_game_text(dialog, *des4, "APPUYER SUR", 184, 48);
    draw_game_text(dialog, *des4, "UNE TOUCHE", 192, 64);
    if (des3) draw(dialog, *des3, 63, 150, 120);
    save(dialog, ColourSet::kPlay, "screen_file_dialog");

    // The disk prompts are drawn on the fill colour, the paper of the play colours.
    const Sprite paper{Canvas(1, 1, play_colours::kPaper), Draw::kOpaque};
    Canvas prompt(320, 200, target.shown(paper, ColourSet::kPlay).at(0, 0));
    draw_game_text(prompt, *des4, "INSERER DISK SAUVEGARDE", 40, 48);
    draw_game_text(prompt, *des4, "APPUYER SUR UNE TOUCHE", 40, 64);
    save(prompt, ColourSet::kPlay, "screen_prompt");
  }
  if (desg) {
    save(swap_strip(*desg, true), ColourSet::kPlay, "anim_desg_swap");
    save(clear_strip(*desg, 16, 199, 235, 236), ColourSet::kPlay, "anim_desg_clear");
  }
  if (desp) {
    save(swap_strip(*desp, false), ColourSet::kPlay, "anim_desp_swap");
    save(clear_strip(*desp, 8, 103, 139, 140), ColourSet::kPlay, "anim_desp_clear");
  }
  if (desh) {
    save(hexagon_swap_strip(*desh), ColourSet::kPlay, "anim_desh_swap");
    save(clear_strip(*desh, 20, hex::clear_frame(1, 0), hex::kEmptyCell, hex::kMark),
         ColourSet::kPlay, "anim_desh_clear");
  }
  if (des1 && des3 && dest) {
    save(triangle_play_screen(*des1, *des3, *dest), ColourSet::kPlay, "screen_play_triangles");
  }
  if (dest) {
    save(triangle_exchange_strip(*dest), ColourSet::kPlay, "anim_dest_swap");
    save(triangle_clear_strip(*dest), ColourSet::kPlay, "anim_dest_clear");
  }
  return ok;
}

}  // namespace artgen
