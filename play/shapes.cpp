#include "play/shapes.h"

#include "play/hex_tri/hexagon_sprites.h"
#include "play/hex_tri/hexagons.h"
#include "play/hex_tri/hexagons_painter.h"
#include "play/hex_tri/triangle_sprites.h"
#include "play/hex_tri/triangles.h"
#include "play/hex_tri/triangles_painter.h"
#include "play/large_squares.h"
#include "play/options.h"
#include "play/small_squares.h"
#include "play/squares_painter.h"

namespace play {
namespace {

// They take their figures from the table below, which is in place before anything is built.
const LargeSquares kLargeSquaresBoard;
const SmallSquares kSmallSquaresBoard;
const Hexagons kHexagonsBoard;
const Triangles kTrianglesBoard;

}  // namespace

constinit const std::array<ShapeEntry, 4> kShapes{{
    // rows, columns, cells, reserve slots, snapshot slots, fewest colours, clock factor, and the
    // settlement's tile, reserve slot, compaction and score figures
    {{12, 12, 144, 12, 3, 2, 1, {40, 8, 1, 1}},
     "desg",
     kLargeSquareSprites.empty_slot,
     &kLargeSquaresBoard,
     make_large_squares_painter},
    {{24, 24, 576, 48, 10, 2, 4, {10, 3, 2, 4}},
     "desp",
     kSmallSquareSprites.empty_slot,
     &kSmallSquaresBoard,
     make_small_squares_painter},
    {{16, 9, 144, 10, 3, 2, 1, {40, 8, 1, 1}},
     "dest",
     tri::kLastSprite,
     &kTrianglesBoard,
     make_triangles_painter},
    {{12, 9, 108, 10, 2, 3, 1, {40, 8, 1, 1}},
     "desh",
     hex_sprites::kLastSprite,
     &kHexagonsBoard,
     make_hexagons_painter},
}};

const ShapeEntry& shape_entry(int shape) {
  return kShapes[static_cast<std::size_t>(shape & kOptShape)];
}

}  // namespace play
