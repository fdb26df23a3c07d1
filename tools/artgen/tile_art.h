// The tiles of the square boards and what they share with the menus and the side panel: each
// tile colour has a light face, a darker shade and its own symbol, so colours can be told apart
// by shape as well as by hue. Tiles are drawn in the play colours.
#pragma once

#include "tools/artgen/canvas.h"

namespace artgen {

// The symbol of colour c: 9 x 9 for the large tiles and the menus, 3 x 3 for the small tiles.
Canvas symbol_mask(int colour, bool large);

// The same symbols drawn from their geometry into any square box, for larger pictures.
void draw_symbol(Canvas& canvas, int colour, Rect box, Colour c);

// Tiles of `size` 16 or 8 pixels, opaque, with the board's one-pixel grid line at the right and
// bottom.
Canvas plain_tile(int colour, int size);
Canvas empty_cell(int size);
// Transparent: a highlight frame that reads over tiles and over empty cells.
Canvas cell_mark(int size);
Canvas empty_slot(int size);

// The frame of a tile moving `shift` pixels (dx, dy is the direction) out of its cell, with the
// uncovered part of the cell empty.
Canvas sliding_tile(int colour, int size, int dx, int dy, int shift);
// Frame 1..6 of a tile vanishing: a flash, then shrinking to sparkles.
Canvas vanishing_tile(int colour, int size, int frame);

}  // namespace artgen
