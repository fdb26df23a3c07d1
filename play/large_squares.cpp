#include "play/large_squares.h"

#include "play/shape_traits.h"

namespace play {

LargeSquares::LargeSquares() : SquareBoard(kShapeTraits[kLargeSquares], {kSide, kCellPixels, 3}) {}

}  // namespace play
