#include "play/square_board.h"

#include "play/column_falls.h"
#include "play/dealing.h"

namespace play {

Point SquareBoard::cell_position(int cell) const {
  return {kLeft + cell_pixels() * (cell % side()), kTop + cell_pixels() * (cell / side())};
}

Point SquareBoard::reserve_position(int slot) const {
  return {kReserveLeft + cell_pixels() * (slot % geometry_.reserve_columns),
          kReserveTop + cell_pixels() * (slot / geometry_.reserve_columns)};
}

PointerHit SquareBoard::hit_test(int x, int y) const {
  PointerHit hit;
  if (x < kLeft || y < kTop) return hit;
  const int size = cell_pixels();
  int column = (x - kLeft) / size;
  int row = (y - kTop) / size;
  if (row >= side()) return hit;
  if (column >= side()) {
    hit.kind = PointerHit::Kind::kSidePanel;
    return hit;
  }
  hit.kind = PointerHit::Kind::kCell;
  hit.cell = row * side() + column;
  // The two diagonals cut the cell into four triangles, each naming the neighbour on its side;
  // a point on a diagonal names none. px + py is size - 1 on the rising diagonal.
  int px = (x - kLeft) % size;
  int py = (y - kTop) % size;
  int sum = px + py;
  const int diagonal_sum = size - 1;
  if (px == py || sum == diagonal_sum) return hit;
  int partner_row = row;
  int partner_column = column;
  if (px < py) {
    if (sum < diagonal_sum) {
      --partner_column;
    } else {
      ++partner_row;
    }
  } else if (sum < diagonal_sum) {
    --partner_row;
  } else {
    ++partner_column;
  }
  if (partner_row >= 0 && partner_row < side() && partner_column >= 0 && partner_column < side()) {
    hit.partner = partner_row * side() + partner_column;
  }
  return hit;
}

int SquareBoard::reserve_slot_at(int x, int y) const {
  if (x < kReserveLeft || y < kReserveTop) return kNoCell;
  const int size = cell_pixels();
  // The rows count from the board's top edge, as the board's own rows do.
  int row = (y - kTop) / size - (kReserveTop - kTop) / size;
  int column = x / size - kReserveLeft / size;
  if (column >= geometry_.reserve_columns) return kNoCell;
  int slot = geometry_.reserve_columns * row + column;
  return slot < traits().reserve_slots ? slot : kNoCell;
}

Neighbours SquareBoard::match_neighbours(int cell) const {
  int row = cell / side();
  int column = cell % side();
  Neighbours n;
  if (row > 0) n.add(cell - side());
  if (column < side() - 1) n.add(cell + 1);
  if (row < side() - 1) n.add(cell + side());
  if (column > 0) n.add(cell - 1);
  return n;
}

Neighbours SquareBoard::place_neighbours(int cell) const {
  int row = cell / side();
  int column = cell % side();
  Neighbours n;
  if (row > 0) n.add(cell - side());
  if (row < side() - 1) n.add(cell + side());
  if (column > 0) n.add(cell - 1);
  if (column < side() - 1) n.add(cell + 1);
  return n;
}

void SquareBoard::deal_board(GameState& state, Random& random) const {
  const int last = side() - 1;
  // From the last cell back to the first, so the right and lower neighbours are already dealt.
  for (int cell = side() * side() - 1; cell >= 0; --cell) {
    int row = cell / side();
    int column = cell % side();
    int drawn = random.next() + 1;
    state.set_cell(cell, accept_colour(state, drawn, [&](int colour) {
                     return (column == last || colour != state.cell(cell + 1)) &&
                            (row == last || colour != state.cell(cell + side()));
                   }));
  }
}

bool SquareBoard::has_room_to_fall(const GameState& state) const {
  return column_room_to_fall(state, side(), side());
}

bool SquareBoard::mark_falls(GameState& state) const {
  return mark_column_falls(state, side(), side());
}

void SquareBoard::shift_falls(GameState& state) const {
  shift_column_falls(state, side(), side());
}

}  // namespace play
