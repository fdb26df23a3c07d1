#include "play/large_squares.h"

#include "play/shapes.h"

namespace play {

LargeSquares::LargeSquares()
    : SquareBoard(shape_entry(kLargeSquares).traits, {kSide, kCellPixels, 3}) {}

}  // namespace play
