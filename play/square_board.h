// A board of square cells, as many rows as columns, cell = row x side + column, with its
// reserve in a grid of cells of the board's size under the side panel's buttons. The large and
// the small squares differ only in their numbers.
#pragma once

#include "play/shape.h"

namespace play {

// The board's side is its rows, which are as many as its columns.
struct SquareGeometry {
  int cell_pixels;
  int reserve_columns;
};

class SquareBoard : public Shape {
 public:
  // The board's top-left pixel, and the reserve's.
  static constexpr int kLeft = 8;
  static constexpr int kTop = 4;
  static constexpr int kReserveLeft = 208;
  static constexpr int kReserveTop = 132;

  constexpr SquareBoard(const ShapeTraits& traits, const SquareGeometry& geometry)
      : Shape(traits), geometry_(geometry) {}

  int side() const { return traits().rows; }
  int cell_pixels() const { return geometry_.cell_pixels; }

  Point cell_position(int cell) const override;
  Point reserve_position(int slot) const override;
  PointerHit hit_test(int x, int y) const override;
  int reserve_slot_at(int x, int y) const override;
  // Up, right, down, left.
  Neighbours match_neighbours(int cell) const override;
  // Up, down, left, right.
  Neighbours place_neighbours(int cell) const override;
  std::uint8_t entry_tag(std::size_t) const override { return 0; }
  void deal_board(GameState& state, Random& random) const override;
  bool has_room_to_fall(const GameState& state) const override;
  bool mark_falls(GameState& state) const override;
  void shift_falls(GameState& state) const override;

 private:
  SquareGeometry geometry_;
};

}  // namespace play
