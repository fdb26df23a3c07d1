// The board of 24 x 24 squares of 8 pixels on the large board's area, with 48 reserve slots in
// 6 columns.
#pragma once

#include "play/square_board.h"

namespace play {

class SmallSquares final : public SquareBoard {
 public:
  static constexpr int kSide = 24;
  static constexpr int kCellPixels = 8;
  static constexpr ShapeTraits kTraits{
      .rows = kSide,
      .columns = kSide,
      .reserve_slots = 48,
      .snapshot_slots = 10,
      .fewest_colours = 2,
      .clock_factor = 4,
      .settlement = {.per_tile_left = 10,
                     .per_empty_reserve_slot = 3,
                     .compactions_per_charge = 2,
                     .score_divisor = 4},
  };

  constexpr SmallSquares() : SquareBoard(kTraits, {kCellPixels, 6}) {}
};

}  // namespace play
