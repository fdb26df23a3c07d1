#include "play/shapes.h"

#include "play/hex_tri/hexagon_sprites.h"
#include "play/hex_tri/hexagons.h"
#include "play/hex_tri/triangle_sprites.h"
#include "play/hex_tri/triangles.h"
#include "play/large_squares.h"
#include "play/options.h"
#include "play/small_squares.h"
#include "play/tile_sprites.h"

namespace play {
namespace {

constinit const LargeSquares kLargeSquaresBoard;
constinit const SmallSquares kSmallSquaresBoard;
constinit const Hexagons kHexagonsBoard;
constinit const Triangles kTrianglesBoard;

}  // namespace

constinit const std::array<ShapeEntry, 4> kShapes{{
    {LargeSquares::kTraits, "desg", kLargeSquareSprites.empty_slot, &kLargeSquaresBoard},
    {SmallSquares::kTraits, "desp", kSmallSquareSprites.empty_slot, &kSmallSquaresBoard},
    {Triangles::kTraits, "dest", tri::kLastSprite, &kTrianglesBoard},
    {Hexagons::kTraits, "desh", hex_sprites::kLastSprite, &kHexagonsBoard},
}};

const ShapeEntry& shape_entry(int shape) {
  return kShapes[static_cast<std::size_t>(shape & kOptShape)];
}

}  // namespace play
