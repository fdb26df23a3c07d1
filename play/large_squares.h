// The board of 12 x 12 squares of 16 pixels, with 12 reserve slots in 3 columns.
#pragma once

#include "play/square_board.h"

namespace play {

class LargeSquares final : public SquareBoard {
 public:
  static constexpr int kSide = 12;
  static constexpr int kCellPixels = 16;
  static constexpr ShapeTraits kTraits{
      .rows = kSide,
      .columns = kSide,
      .reserve_slots = 12,
      .snapshot_slots = 3,
      .fewest_colours = 2,
      .clock_factor = 1,
      .settlement = kCellBoardSettlement,
  };

  constexpr LargeSquares() : SquareBoard(kTraits, {kCellPixels, 3}) {}
};

}  // namespace play
