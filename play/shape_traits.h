// The fixed numbers of the four board shapes, by the shape number of the options word.
#pragma once

#include <array>
#include <string_view>

#include "play/shape.h"

namespace play {

inline constexpr int kLargeSquares = 0;
inline constexpr int kSmallSquares = 1;
inline constexpr int kTriangles = 2;
inline constexpr int kHexagons = 3;

inline constexpr std::array<ShapeTraits, 4> kShapeTraits{{
    // rows, columns, cells, reserve slots, fewest colours, clock factor, settlement
    {12, 12, 144, 12, 2, 1, {40, 8, 1, 1}},
    {24, 24, 576, 48, 2, 4, {10, 3, 2, 4}},
    {16, 9, 144, 10, 2, 1, {40, 8, 1, 1}},
    {12, 9, 108, 10, 3, 1, {40, 8, 1, 1}},
}};

// The tile sheets: four-letter names; the extension comes from the build.
inline constexpr std::array<std::string_view, 4> kTileSheetNames{"desg", "desp", "dest", "desh"};

// The shape number is the low two bits of the options word, so every value has an entry.
inline const ShapeTraits& shape_traits(int shape) {
  return kShapeTraits[shape & 3];
}

}  // namespace play
