// The four board shapes by shape number, the low two bits of the options word: one constant
// description each, all in one table. A new shape is a new entry here with its Shape, and its
// painter maker in play/painters.cpp; nothing else picks a board.
#pragma once

#include <array>
#include <string_view>

#include "play/shape.h"

namespace play {

inline constexpr int kLargeSquares = 0;
inline constexpr int kSmallSquares = 1;
inline constexpr int kTriangles = 2;
inline constexpr int kHexagons = 3;

struct ShapeEntry {
  // Its board's size, reserve and snapshot, and the clock's and the settlement's figures: the
  // board's own.
  const ShapeTraits& traits;
  // The tile sheet's four-letter name; the build adds the extension.
  std::string_view tile_sheet;
  // The highest sprite number of the tile sheet, whose numbering (play/tile_sprites.h) its
  // painter draws by.
  int last_tile_sprite = 0;
  // The geometry, pointer hits, neighbours, deal and falls.
  const Shape* board = nullptr;
};

extern const std::array<ShapeEntry, 4> kShapes;

// Every value of the two bits has an entry.
const ShapeEntry& shape_entry(int shape);

}  // namespace play
