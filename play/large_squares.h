// The board of 12 x 12 squares of 16 pixels, with 12 reserve slots in 3 columns.
#pragma once

#include "play/square_board.h"

namespace play {

class LargeSquares final : public SquareBoard {
 public:
  static constexpr int kSide = 12;
  static constexpr int kCellPixels = 16;

  // With the figures of its entry in the table of shapes.
  LargeSquares();
};

}  // namespace play
