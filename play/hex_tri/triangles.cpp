#include "play/hex_tri/triangles.h"

#include "play/column_falls.h"
#include "play/dealing.h"

namespace play {
namespace tri {

GridHit tri_hit_test(int x, int y) {
  const int column = x / Triangles::kColumnPixels;
  const int a = x % Triangles::kColumnPixels;
  const int band = y / Triangles::kRowPixels;
  const int e = y % Triangles::kRowPixels;
  // Each 20 x 11 rectangle is cut by one slanted line into the lower half of the triangle of the
  // row above and the upper half of the triangle of this row; a second line cuts each half into
  // the part nearer its slanted side and the part nearer its vertical side.
  GridHit hit;
  if ((band + column) % 2 != 0) {
    if (a < 2 * e) {
      hit.cell = {band, column};
      hit.partner = 3 * a - 2 * e < -1 ? Partner::kLeft : Partner::kUp;
    } else {
      hit.cell = {band - 1, column};
      hit.partner = 3 * a - 2 * e < 39 ? Partner::kDown : Partner::kRight;
    }
  } else if (a + 2 * e >= 20) {
    hit.cell = {band, column};
    hit.partner = 3 * a + 2 * e < 59 ? Partner::kUp : Partner::kRight;
  } else {
    hit.cell = {band - 1, column};
    hit.partner = 3 * a + 2 * e >= 19 ? Partner::kDown : Partner::kLeft;
  }
  return hit;
}

std::optional<GridCell> tri_cell_at(int x, int y, int rows) {
  if (x < 0 || y < 0) return std::nullopt;
  GridCell cell = tri_hit_test(x, y).cell;
  if (cell.row < 0 || cell.row >= rows) return std::nullopt;
  return cell;
}

}  // namespace tri

namespace {

constexpr int kCells = Triangles::kRows * Triangles::kColumns;
// The bands of 11 pointer rows that the cells reach into: the last row's lower half fills the
// band below it.
constexpr int kBands = Triangles::kRows + 1;

}  // namespace

Point Triangles::cell_position(int cell) const {
  return {kLeft + kColumnPixels * (cell % kColumns), kTop + kRowPixels * (cell / kColumns)};
}

Point Triangles::reserve_position(int slot) const {
  return {kReserveLeft + kColumnPixels * (slot % kReserveColumns),
          kReserveTop + kRowPixels * (slot / kReserveColumns)};
}

PointerHit Triangles::hit_test(int x, int y) const {
  PointerHit hit;
  const int grid_x = x - kLeft;
  if (grid_x < 0) return hit;
  if (grid_x / kColumnPixels >= kColumns) {
    hit.kind = PointerHit::Kind::kSidePanel;
    return hit;
  }
  const int grid_y = y - kOriginY;
  if (grid_y < 0 || grid_y / kRowPixels >= kBands) return hit;
  tri::GridHit grid = tri::tri_hit_test(grid_x, grid_y);
  const int row = grid.cell.row;
  const int column = grid.cell.column;
  if (row < 0 || row >= kRows) return hit;
  hit.kind = PointerHit::Kind::kCell;
  hit.cell = cell_of(row, column);
  int partner_row = row;
  int partner_column = column;
  switch (grid.partner) {
    case tri::Partner::kUp:
      --partner_row;
      break;
    case tri::Partner::kDown:
      ++partner_row;
      break;
    case tri::Partner::kLeft:
      --partner_column;
      break;
    case tri::Partner::kRight:
      ++partner_column;
      break;
  }
  if (partner_row >= 0 && partner_row < kRows && partner_column >= 0 && partner_column < kColumns) {
    hit.partner = cell_of(partner_row, partner_column);
  }
  return hit;
}

int Triangles::reserve_slot_at(int x, int y) const {
  const int grid_x = x - kReserveLeft;
  if (grid_x < 0 || grid_x >= kReserveColumns * kColumnPixels) return kNoCell;
  std::optional<tri::GridCell> cell = tri::tri_cell_at(grid_x, y - kReserveOriginY, kReserveRows);
  if (!cell) return kNoCell;
  return kReserveColumns * cell->row + cell->column;
}

Neighbours Triangles::match_neighbours(int cell) const {
  const int row = cell / kColumns;
  const int column = cell % kColumns;
  Neighbours n;
  if (row > 0) n.add(cell - kColumns);
  if (row < kRows - 1) n.add(cell + kColumns);
  if (tri::points_right(row, column)) {
    if (column > 0) n.add(cell - 1);
  } else if (column < kColumns - 1) {
    n.add(cell + 1);
  }
  return n;
}

Neighbours Triangles::place_neighbours(int cell) const {
  return match_neighbours(cell);
}

std::uint8_t Triangles::entry_tag(std::size_t record_offset) const {
  if (record_offset < offset::kBoard + kCells) {
    return cell_points_right(static_cast<int>(record_offset - offset::kBoard)) ? kOrientRight : 0;
  }
  if (record_offset >= offset::kReserve &&
      record_offset < offset::kReserve + static_cast<std::size_t>(traits().reserve_slots)) {
    return slot_points_right(static_cast<int>(record_offset - offset::kReserve)) ? kOrientRight : 0;
  }
  return 0;
}

void Triangles::deal_board(GameState& state, Random& random) const {
  // From the last cell back to the first: the cell below and the cell to the right are dealt.
  // The one to the right is a left-pointing cell's side neighbour; a right-pointing cell's side
  // neighbour, to its left, tests it later. With two colours the right-pointing cells test the
  // cell to their right too, which gives them all one colour and the left-pointing the other.
  const bool two_colours = state.colour_count() == 2;
  for (int cell = kCells - 1; cell >= 0; --cell) {
    const int row = cell / kColumns;
    const int column = cell % kColumns;
    const bool test_right =
        column < kColumns - 1 && (!tri::points_right(row, column) || two_colours);
    int drawn = random.next() + 1;
    state.set_cell(cell, accept_colour(state, drawn, [&](int colour) {
                     return (row == kRows - 1 || colour != state.cell(cell + kColumns)) &&
                            (!test_right || colour != state.cell(cell + 1));
                   }));
  }
}

bool Triangles::has_room_to_fall(const GameState& state) const {
  return column_room_to_fall(state, kRows, kColumns);
}

bool Triangles::mark_falls(GameState& state) const {
  return mark_column_falls(state, kRows, kColumns);
}

void Triangles::shift_falls(GameState& state) const {
  shift_column_falls(state, kRows, kColumns);
}

}  // namespace play
