#include "play/hex_tri/hexagons.h"

#include <array>
#include <cstdlib>

#include "play/dealing.h"

namespace play {
namespace {

constexpr int kLastRow = Hexagons::kRows - 1;
constexpr int kLastColumn = Hexagons::kColumns - 1;

bool even(int row) {
  return row % 2 == 0;
}

int floor_div(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The upper neighbour of the same index lies up-left on an even row and up-right on an odd
// one; the lower ones likewise.
HexDirection same_index_upper(int row) {
  return even(row) ? HexDirection::kUpLeft : HexDirection::kUpRight;
}
HexDirection other_upper(int row) {
  return even(row) ? HexDirection::kUpRight : HexDirection::kUpLeft;
}
HexDirection same_index_lower(int row) {
  return even(row) ? HexDirection::kDownLeft : HexDirection::kDownRight;
}
HexDirection other_lower(int row) {
  return even(row) ? HexDirection::kDownRight : HexDirection::kDownLeft;
}

void add_if_on_board(Neighbours& n, int cell, HexDirection side) {
  int other = Hexagons::neighbour(cell, side);
  if (other != kNoCell) n.add(other);
}

// The three-colour pattern: odd rows read S0 S1 S2 S0 ... from the left, even rows S2 S0 S1 ...
void deal_three_colours(GameState& state, Random& random, const std::array<int, 3>& k) {
  static constexpr std::array<std::array<int, 3>, 4> kOrders{
      {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {2, 0, 1}}};
  const std::array<int, 3>& order = kOrders[static_cast<std::size_t>(random.next() % 4)];
  for (int row = 0; row < Hexagons::kRows; ++row) {
    for (int column = 0; column < Hexagons::kColumns; ++column) {
      int index = even(row) ? (column + 2) % 3 : column % 3;
      state.set_cell(Hexagons::cell_at(row, column),
                     static_cast<std::uint8_t>(
                         k[static_cast<std::size_t>(order[static_cast<std::size_t>(index)])]));
    }
  }
}

}  // namespace

HexHit hex_hit_test(int x, int y, int u) {
  const int px = 2 * x + 1;
  const int py = 2 * y + 1;
  const int first_row = y / (3 * u);
  HexHit hit;
  for (int row : {first_row, first_row - 1}) {
    const bool shifted = even(row);
    const int column = floor_div(shifted ? x - 2 * u : x, 4 * u);
    const int dx = px - (8 * u * column + 4 * u + (shifted ? 4 * u : 0));
    const int dy = py - (6 * u * row + 4 * u);
    hit.row = row;
    hit.column = column;
    if (std::abs(dx) >= 4 * u || 2 * std::abs(dy) >= 8 * u - std::abs(dx)) continue;
    if (2 * std::abs(dy) < std::abs(dx)) {
      hit.partner = dx < 0 ? HexDirection::kLeft : HexDirection::kRight;
    } else if (dy < 0) {
      hit.partner = dx < 0 ? HexDirection::kUpLeft : HexDirection::kUpRight;
    } else {
      hit.partner = dx < 0 ? HexDirection::kDownLeft : HexDirection::kDownRight;
    }
    return hit;
  }
  // Not reached: the two candidate hexagons cover every point of their band of rows.
  return hit;
}

int Hexagons::neighbour(int cell, HexDirection side) {
  int row = cell / kColumns;
  int column = cell % kColumns;
  // On an even row the cells above and below lie at the same index and one to the right; on
  // an odd row at the same index and one to the left.
  const int diagonal_shift = even(row) ? 0 : -1;
  switch (side) {
    case HexDirection::kUpLeft:
      --row;
      column += diagonal_shift;
      break;
    case HexDirection::kUpRight:
      --row;
      column += diagonal_shift + 1;
      break;
    case HexDirection::kLeft:
      --column;
      break;
    case HexDirection::kRight:
      ++column;
      break;
    case HexDirection::kDownLeft:
      ++row;
      column += diagonal_shift;
      break;
    case HexDirection::kDownRight:
      ++row;
      column += diagonal_shift + 1;
      break;
  }
  if (row < 0 || row > kLastRow || column < 0 || column > kLastColumn) return kNoCell;
  return cell_at(row, column);
}

Point Hexagons::cell_position(int cell) const {
  int row = cell / kColumns;
  int column = cell % kColumns;
  return {kLeft + 4 * kUnit * column + (even(row) ? 2 * kUnit : 0), kTop + 3 * kUnit * row};
}

Point Hexagons::reserve_position(int slot) const {
  int row = slot / kReserveColumns;
  int column = slot % kReserveColumns;
  return {kReserveLeft + 4 * kReserveUnit * column + (even(row) ? 2 * kReserveUnit : 0),
          kReserveTop + 3 * kReserveUnit * row};
}

PointerHit Hexagons::hit_test(int x, int y) const {
  PointerHit hit;
  if (x < kLeft || y < kTop) return hit;
  HexHit hex = hex_hit_test(x - kLeft, y - kTop, kUnit);
  if (hex.column < 0) return hit;
  if (hex.column > kLastColumn) {
    hit.kind = PointerHit::Kind::kSidePanel;
    return hit;
  }
  if (hex.row < 0 || hex.row > kLastRow) return hit;
  hit.kind = PointerHit::Kind::kCell;
  hit.cell = cell_at(hex.row, hex.column);
  hit.partner = neighbour(hit.cell, hex.partner);
  return hit;
}

int Hexagons::reserve_slot_at(int x, int y) const {
  if (x < kReserveLeft || y < kReserveTop) return kNoCell;
  HexHit hex = hex_hit_test(x - kReserveLeft, y - kReserveTop, kReserveUnit);
  if (hex.column < 0 || hex.column >= kReserveColumns || hex.row < 0 || hex.row >= kReserveRows) {
    return kNoCell;
  }
  return kReserveColumns * hex.row + hex.column;
}

Neighbours Hexagons::match_neighbours(int cell) const {
  int row = cell / kColumns;
  Neighbours n;
  add_if_on_board(n, cell, same_index_upper(row));
  add_if_on_board(n, cell, other_upper(row));
  add_if_on_board(n, cell, HexDirection::kRight);
  add_if_on_board(n, cell, same_index_lower(row));
  add_if_on_board(n, cell, other_lower(row));
  add_if_on_board(n, cell, HexDirection::kLeft);
  return n;
}

Neighbours Hexagons::place_neighbours(int cell) const {
  Neighbours n;
  for (HexDirection side : {HexDirection::kUpLeft, HexDirection::kUpRight, HexDirection::kDownLeft,
                            HexDirection::kDownRight, HexDirection::kLeft, HexDirection::kRight}) {
    add_if_on_board(n, cell, side);
  }
  return n;
}

void Hexagons::deal_board(GameState& state, Random& random) const {
  std::array<int, 3> three{};
  int enabled = 0;
  for (int colour = 1; colour <= 6; ++colour) {
    if (!colour_enabled(state, colour)) continue;
    if (enabled < 3) three[static_cast<std::size_t>(enabled)] = colour;
    ++enabled;
  }
  if (state.colour_count() == 3 && enabled == 3) {
    deal_three_colours(state, random, three);
    return;
  }
  // From the last cell back to the first, so that the right neighbour and both lower ones are
  // already dealt.
  for (int cell = cell_count() - 1; cell >= 0; --cell) {
    int drawn = random.next() + 1;
    state.set_cell(cell, accept_colour(state, drawn, [&](int colour) {
                     for (HexDirection side : {HexDirection::kRight, HexDirection::kDownLeft,
                                               HexDirection::kDownRight}) {
                       int other = neighbour(cell, side);
                       if (other != kNoCell && state.cell(other) == colour) return false;
                     }
                     return true;
                   }));
  }
}

bool Hexagons::has_room_to_fall(const GameState& state) const {
  for (int cell = 0; cell < kLastRow * kColumns; ++cell) {
    if (state.cell(cell) == 0) continue;
    for (HexDirection side : {HexDirection::kDownLeft, HexDirection::kDownRight}) {
      int below = neighbour(cell, side);
      if (below != kNoCell && state.cell(below) == 0) return true;
    }
  }
  return false;
}

bool Hexagons::mark_falls(GameState& state) const {
  bool moved = false;
  for (int row = kLastRow - 1; row >= 0; --row) {
    for (int column = kLastColumn; column >= 0; --column) {
      int cell = cell_at(row, column);
      std::uint8_t content = state.cell(cell);
      if (content == 0) continue;
      for (HexDirection side : {same_index_lower(row), other_lower(row)}) {
        int below = neighbour(cell, side);
        if (below == kNoCell || state.cell(below) != 0) continue;
        state.set_cell(below, content);
        state.set_cell(cell, 0);
        moved = true;
        break;
      }
    }
  }
  return moved;
}

}  // namespace play
