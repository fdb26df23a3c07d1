#include "play/large_squares.h"

#include "play/dealing.h"
#include "play/shape_traits.h"

namespace play {
namespace {

constexpr int kSide = LargeSquares::kSide;
constexpr int kCellPixels = LargeSquares::kCellPixels;
constexpr int kReserveLeft = 208;
constexpr int kReserveTop = 132;
constexpr int kReserveColumns = 3;
// The sum px + py on the rising diagonal of a cell.
constexpr int kDiagonalSum = kCellPixels - 1;

int cell_at(int row, int column) {
  return row * kSide + column;
}

}  // namespace

LargeSquares::LargeSquares() : Shape(kShapeTraits[kLargeSquares]) {}

Point LargeSquares::cell_position(int cell) const {
  return {kLeft + kCellPixels * (cell % kSide), kTop + kCellPixels * (cell / kSide)};
}

Point LargeSquares::reserve_position(int slot) const {
  return {kReserveLeft + kCellPixels * (slot % kReserveColumns),
          kReserveTop + kCellPixels * (slot / kReserveColumns)};
}

PointerHit LargeSquares::hit_test(int x, int y) const {
  PointerHit hit;
  if (x < kLeft || y < kTop) return hit;
  int column = (x - kLeft) / kCellPixels;
  int row = (y - kTop) / kCellPixels;
  if (row >= kSide) return hit;
  if (column >= kSide) {
    hit.kind = PointerHit::Kind::kSidePanel;
    return hit;
  }
  hit.kind = PointerHit::Kind::kCell;
  hit.cell = cell_at(row, column);
  // The two diagonals cut the cell into four triangles, each naming the neighbour on its side;
  // a point on a diagonal names none.
  int px = (x - kLeft) % kCellPixels;
  int py = (y - kTop) % kCellPixels;
  int sum = px + py;
  if (px == py || sum == kDiagonalSum) return hit;
  int partner_row = row;
  int partner_column = column;
  if (px < py) {
    if (sum < kDiagonalSum) {
      --partner_column;
    } else {
      ++partner_row;
    }
  } else if (sum < kDiagonalSum) {
    --partner_row;
  } else {
    ++partner_column;
  }
  if (partner_row >= 0 && partner_row < kSide && partner_column >= 0 && partner_column < kSide) {
    hit.partner = cell_at(partner_row, partner_column);
  }
  return hit;
}

Neighbours LargeSquares::match_neighbours(int cell) const {
  int row = cell / kSide;
  int column = cell % kSide;
  Neighbours n;
  if (row > 0) n.add(cell - kSide);
  if (column < kSide - 1) n.add(cell + 1);
  if (row < kSide - 1) n.add(cell + kSide);
  if (column > 0) n.add(cell - 1);
  return n;
}

void LargeSquares::deal_board(GameState& state, services::Random& random) const {
  // From the last cell back to the first, so the right and lower neighbours are already dealt.
  for (int cell = kSide * kSide - 1; cell >= 0; --cell) {
    int row = cell / kSide;
    int column = cell % kSide;
    int drawn = random.next() + 1;
    state.set_cell(cell, accept_colour(state, drawn, [&](int colour) {
                     return (column == kSide - 1 || colour != state.cell(cell + 1)) &&
                            (row == kSide - 1 || colour != state.cell(cell + kSide));
                   }));
  }
}

}  // namespace play
