// The board of 144 triangles in 16 rows of 9: each column a strip of triangles pointing right and
// left in turn, neighbouring rows overlapping by half a triangle, so that every cell touches the
// cells above and below it across its slanted sides and one cell beside it across its vertical
// side. Its reserve is a strip of the same triangles, 5 rows of 2, under the side panel's buttons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "play/shape.h"

namespace play {

// Bit 7 of an undo entry's content, or of a cleared tile's colour: the cell or reserve slot it
// describes points right. It is part of the saved game.
inline constexpr std::uint8_t kOrientRight = 0x80;

namespace tri {

// A row and column of a grid of triangles, counted from its top-left cell.
struct GridCell {
  int row = 0;
  int column = 0;
};

// The neighbour a press names: across the slanted side above or below, or across the vertical
// side (to the left of a right-pointing cell, to the right of a left-pointing one).
enum class Partner { kUp, kDown, kLeft, kRight };

struct GridHit {
  GridCell cell;
  Partner partner = Partner::kUp;
};

// Cell (0, 0) of every grid points left, and the orientation alternates along rows and columns.
constexpr bool points_right(int row, int column) {
  return (row + column) % 2 != 0;
}

// The triangle that holds the point (x, y), given from the grid's origin one pixel above its
// first row of sprites (x, y >= 0), in cells 20 pixels wide and 11 rows apart, and the neighbour
// its part of the triangle names. The row may be -1 or any row below the grid: the caller checks.
GridHit tri_hit_test(int x, int y);
// The same triangle, if its row lies from 0 to rows - 1.
std::optional<GridCell> tri_cell_at(int x, int y, int rows);

}  // namespace tri

class Triangles final : public Shape {
 public:
  static constexpr int kRows = 16;
  static constexpr int kColumns = 9;
  // The top-left pixel of the sprite of cell (0, 0), and the origin the pointer is measured
  // from, one row above it.
  static constexpr int kLeft = 14;
  static constexpr int kTop = 7;
  static constexpr int kOriginY = 6;
  static constexpr int kColumnPixels = 20;
  static constexpr int kRowPixels = 11;
  static constexpr int kReserveLeft = 212;
  static constexpr int kReserveTop = 132;
  static constexpr int kReserveOriginY = 131;
  static constexpr int kReserveRows = 5;
  static constexpr int kReserveColumns = 2;
  static constexpr ShapeTraits kTraits{
      .rows = kRows,
      .columns = kColumns,
      .reserve_slots = kReserveRows * kReserveColumns,
      .snapshot_slots = 3,
      .fewest_colours = 2,
      .clock_factor = 1,
      .settlement = kCellBoardSettlement,
  };

  constexpr Triangles() : Shape(kTraits) {}

  static int cell_of(int row, int column) { return row * kColumns + column; }
  static bool cell_points_right(int cell) {
    return tri::points_right(cell / kColumns, cell % kColumns);
  }
  static bool slot_points_right(int slot) {
    return tri::points_right(slot / kReserveColumns, slot % kReserveColumns);
  }

  Point cell_position(int cell) const override;
  Point reserve_position(int slot) const override;
  // Columns from x 194 on are the side panel, whatever the row, so that the reserve's last rows
  // (y 193 to 195), which lie below the board's last row, are still reached.
  PointerHit hit_test(int x, int y) const override;
  int reserve_slot_at(int x, int y) const override;
  // Up, down, then the side neighbour; a placement looks at them in the same order.
  Neighbours match_neighbours(int cell) const override;
  Neighbours place_neighbours(int cell) const override;
  // kOrientRight for a right-pointing cell or reserve slot.
  std::uint8_t entry_tag(std::size_t record_offset) const override;
  void deal_board(GameState& state, Random& random) const override;
  bool has_room_to_fall(const GameState& state) const override;
  bool mark_falls(GameState& state) const override;
  void shift_falls(GameState& state) const override;
};

}  // namespace play
