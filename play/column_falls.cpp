#include "play/column_falls.h"

namespace play {
namespace {

constexpr std::uint8_t kContentBits = static_cast<std::uint8_t>(~kCellMark);

}  // namespace

bool mark_column_falls(GameState& state, int rows, int columns) {
  bool marked = false;
  for (int column = 0; column < columns; ++column) {
    bool gap = false;
    for (int row = rows - 1; row >= 0; --row) {
      int cell = row * columns + column;
      std::uint8_t content = state.cell(cell);
      if (content == 0) {
        gap = true;
      } else if (gap) {
        state.set_cell(cell, content | kCellMark);
        marked = true;
      }
    }
  }
  return marked;
}

void shift_column_falls(GameState& state, int rows, int columns) {
  for (int column = 0; column < columns; ++column) {
    int lowest = rows - 1;
    while (lowest >= 0 && (state.cell(lowest * columns + column) & kCellMark) == 0) --lowest;
    // Every cell between the first gap and the lowest marked tile is empty, so the cell under
    // that tile is free: the falling part moves into it whole and no tile is overwritten.
    if (lowest < 0 || lowest == rows - 1) continue;
    for (int row = lowest; row >= 0; --row) {
      int cell = row * columns + column;
      state.set_cell(cell + columns, state.cell(cell) & kContentBits);
    }
    state.set_cell(column, 0);
  }
}

bool column_room_to_fall(const GameState& state, int rows, int columns) {
  for (int cell = 0; cell < (rows - 1) * columns; ++cell) {
    if (state.cell(cell) != 0 && state.cell(cell + columns) == 0) return true;
  }
  return false;
}

}  // namespace play
