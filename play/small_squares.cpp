#include "play/small_squares.h"

#include "play/shapes.h"

namespace play {

SmallSquares::SmallSquares()
    : SquareBoard(shape_entry(kSmallSquares).traits, {kSide, kCellPixels, 6}) {}

}  // namespace play
