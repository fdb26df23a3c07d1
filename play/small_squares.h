// The board of 24 x 24 squares of 8 pixels on the large board's area, with 48 reserve slots in
// 6 columns.
#pragma once

#include "play/square_board.h"

namespace play {

class SmallSquares final : public SquareBoard {
 public:
  static constexpr int kSide = 24;
  static constexpr int kCellPixels = 8;

  // With the figures of its entry in the table of shapes.
  SmallSquares();
};

}  // namespace play
