#include "display/sheet.h"
#include "play/tile_sprites.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/tile_art.h"

namespace artgen {

namespace {

// Partner to the right, left, below, above: the order of the frame blocks of each colour.
constexpr int kDirections[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

}  // namespace

Sheet make_desg() {
  const play::SquareSprites& sprites = play::kLargeSquareSprites;
  Sheet sheet("desg", ColourSet::kPlay, display::kTileBufferSize);
  for (int c = 1; c <= 6; ++c) sheet.put(play::plain_tile_sprite(c), plain_tile(c, 16));
  // Each block runs the tile out of its cell and, played in reverse, the partner's tile in:
  // the two tiles pass each other at the cells' common edge.
  const int shifts[8] = {2, 4, 6, 8, 8, 6, 4, 2};
  for (int c = 1; c <= 6; ++c) {
    for (int d = 0; d < 4; ++d) {
      for (int i = 0; i < 8; ++i) {
        sheet.put(play::swap_frame_sprite(sprites, c, d, i),
                  sliding_tile(c, 16, kDirections[d][0], kDirections[d][1], shifts[i]));
      }
    }
  }
  for (int c = 1; c <= 6; ++c) {
    for (int f = 1; f <= 6; ++f) {
      sheet.put(play::clear_frame_sprite(sprites, c, f - 1), vanishing_tile(c, 16, f));
    }
  }
  sheet.put(sprites.empty_cell, empty_cell(16));
  sheet.put(sprites.mark, cell_mark(16));
  sheet.put(sprites.empty_slot, empty_slot(16));
  return sheet;
}

Sheet make_desp() {
  const play::SquareSprites& sprites = play::kSmallSquareSprites;
  Sheet sheet("desp", ColourSet::kPlay, display::kTileBufferSize);
  for (int c = 1; c <= 6; ++c) sheet.put(play::plain_tile_sprite(c), plain_tile(c, 8));
  const int shifts[4] = {1, 2, 3, 4};
  for (int c = 1; c <= 6; ++c) {
    for (int d = 0; d < 4; ++d) {
      for (int i = 0; i < 4; ++i) {
        sheet.put(play::swap_frame_sprite(sprites, c, d, i),
                  sliding_tile(c, 8, kDirections[d][0], kDirections[d][1], shifts[i]));
      }
    }
  }
  for (int c = 1; c <= 6; ++c) {
    for (int f = 1; f <= 6; ++f) {
      sheet.put(play::clear_frame_sprite(sprites, c, f - 1), vanishing_tile(c, 8, f));
    }
  }
  sheet.put(sprites.empty_cell, empty_cell(8));
  sheet.put(sprites.mark, cell_mark(8));
  sheet.put(sprites.empty_slot, empty_slot(8));
  return sheet;
}

}  // namespace artgen
