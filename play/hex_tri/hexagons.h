// The board of 108 hexagons in 12 rows of 9, cell = 9 x row + column. Even rows are shifted
// right by half a cell, so a cell touches up to six others; the 10 reserve slots are smaller
// hexagons laid out the same way in 5 rows of 2.
#pragma once

#include "play/shape.h"

namespace play {

// The six neighbours of a hexagon, by the side they lie across.
enum class HexDirection { kUpLeft, kUpRight, kLeft, kRight, kDownLeft, kDownRight };

// The hexagon of a grid that holds a point, and the side of it the point is nearest.
struct HexHit {
  int row = 0;
  int column = 0;
  HexDirection partner = HexDirection::kLeft;
};

// The hexagon holding the pixel (x, y), given from a grid origin (x, y >= 0), in a grid whose
// hexagons are 4u pixels wide and 4u tall with rows 3u apart and even rows shifted right by 2u
// (u = 5 on the board, 4 in the reserve). Row and column may lie outside any board. The lines
// from the centre to the six corners cut a hexagon into six triangles, each naming the
// neighbour across its outer side. Measured in half pixels from pixel centres, no point lies on
// a border, so every point has exactly one answer.
HexHit hex_hit_test(int x, int y, int u);

class Hexagons final : public Shape {
 public:
  static constexpr int kRows = 12;
  static constexpr int kColumns = 9;
  // The board's grid origin and its unit, and the reserve's.
  static constexpr int kLeft = 9;
  static constexpr int kTop = 7;
  static constexpr int kUnit = 5;
  static constexpr int kReserveLeft = 212;
  static constexpr int kReserveTop = 132;
  static constexpr int kReserveUnit = 4;
  static constexpr int kReserveColumns = 2;
  static constexpr int kReserveRows = 5;
  static constexpr ShapeTraits kTraits{
      .rows = kRows,
      .columns = kColumns,
      .reserve_slots = kReserveRows * kReserveColumns,
      .snapshot_slots = 2,
      .fewest_colours = 3,
      .clock_factor = 1,
      .settlement = kCellBoardSettlement,
  };

  constexpr Hexagons() : Shape(kTraits) {}

  // The neighbour of `cell` across `side`, or kNoCell off the board.
  static int neighbour(int cell, HexDirection side);
  static int cell_at(int row, int column) { return row * kColumns + column; }

  Point cell_position(int cell) const override;
  Point reserve_position(int slot) const override;
  // Left of or above the grid origin, and in the frame left of the first column, a press lands
  // on nothing; right of the last column the side panel begins, whatever the row.
  PointerHit hit_test(int x, int y) const override;
  int reserve_slot_at(int x, int y) const override;
  // The same-index upper neighbour, the other upper one, right, the same-index lower
  // neighbour, the other lower one, left.
  Neighbours match_neighbours(int cell) const override;
  // Up-left, up-right, down-left, down-right, left, right.
  Neighbours place_neighbours(int cell) const override;
  std::uint8_t entry_tag(std::size_t) const override { return 0; }
  // Three colours make a fixed pattern; more are drawn at random from the last cell back.
  void deal_board(GameState& state, Random& random) const override;
  // A tile with an empty cell down-left or down-right of it.
  bool has_room_to_fall(const GameState& state) const override;
  // One fall pass, moving the tiles as it goes: each tile, from the second-last row up, drops
  // into its same-index lower cell when that is empty, else into the other lower one. Nothing
  // is marked, so there is nothing left for shift_falls.
  bool mark_falls(GameState& state) const override;
  void shift_falls(GameState&) const override {}
};

}  // namespace play
