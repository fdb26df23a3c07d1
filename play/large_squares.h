// The board of 12 x 12 squares of 16 pixels, cell = row x 12 + column.
#pragma once

#include "play/shape.h"

namespace play {

class LargeSquares final : public Shape {
 public:
  static constexpr int kSide = 12;
  static constexpr int kCellPixels = 16;
  static constexpr int kLeft = 8;
  static constexpr int kTop = 4;

  LargeSquares();

  Point cell_position(int cell) const override;
  Point reserve_position(int slot) const override;
  PointerHit hit_test(int x, int y) const override;
  // Up, right, down, left.
  Neighbours match_neighbours(int cell) const override;
  std::uint8_t entry_tag(std::size_t) const override { return 0; }
  void deal_board(GameState& state, services::Random& random) const override;
};

}  // namespace play
