#include "play/small_squares.h"

#include "play/shape_traits.h"

namespace play {

SmallSquares::SmallSquares() : SquareBoard(kShapeTraits[kSmallSquares], {kSide, kCellPixels, 6}) {}

}  // namespace play
