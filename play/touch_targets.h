// Where on a board a touch screen's gestures must press: the middle of a cell, and the point of a
// cell whose press swaps it with a given neighbour. Both are found through the shape's own hit
// test, so every board shape answers alike and none needs a table of its own.
#pragma once

#include <optional>

#include "play/shape.h"

namespace play {

// A point in pixels with a fraction, for the middle of a region of pixels.
struct PointF {
  double x = 0;
  double y = 0;
};

// The mean of the pixels whose press lands on `cell` (whichever neighbour they name).
PointF cell_middle(const Shape& shape, int cell);

// The pixel whose press swaps `cell` with `partner`: of the pixels that name that neighbour, the
// one nearest their mean, so that a press a little off it still names the same neighbour.
// Nothing when no press on `cell` names `partner`.
std::optional<Point> point_selecting(const Shape& shape, int cell, int partner);

}  // namespace play
