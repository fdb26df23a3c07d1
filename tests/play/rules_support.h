// Helpers for the rule tests: boards written by hand, the invariants every move keeps, and a
// shape that has only the numbers of another board.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "play/game_state.h"
#include "play/history.h"
#include "play/large_squares.h"
#include "play/rules.h"
#include "play/score.h"
#include "play/shape.h"
#include "play/shapes.h"
#include "play/small_squares.h"

namespace play_test {

// A pointer position and where a square board's hit test must put it.
struct HitCase {
  const char* name;
  int x;
  int y;
  play::PointerHit::Kind kind;
  int cell;
  int partner;
};

inline void PrintTo(const HitCase& c, std::ostream* os) {
  *os << c.name;
}

// The square board of a shape number: SmallSquares, or LargeSquares for any other.
inline const play::SquareBoard& square_board(int shape) {
  static const play::LargeSquares large;
  static const play::SmallSquares small;
  return shape == play::kSmallSquares ? static_cast<const play::SquareBoard&>(small) : large;
}

// The hit of one case on a shape, checked field by field.
inline void expect_hit(const play::Shape& shape, const HitCase& c) {
  play::PointerHit hit = shape.hit_test(c.x, c.y);
  EXPECT_EQ(hit.kind, c.kind);
  EXPECT_EQ(hit.cell, c.cell);
  EXPECT_EQ(hit.partner, c.partner);
}

inline constexpr int kSide = 12;

inline int cell_at(int row, int column) {
  return row * kSide + column;
}

// A board of colours 3 to 6 with no equal neighbours, for hand-made positions in colours 1 and 2.
inline void fill_background(play::GameState& state) {
  for (int row = 0; row < kSide; ++row) {
    for (int column = 0; column < kSide; ++column) {
      state.set_cell(cell_at(row, column), static_cast<std::uint8_t>(3 + (row + 2 * column) % 4));
    }
  }
}

// The first pair of orthogonal neighbours holding the same non-empty colour on a square board
// of `side` x `side`, as "r,c right" or "r,c below".
inline std::string equal_neighbours(const play::GameState& state, int side = kSide) {
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      int here = state.cell(row * side + column);
      if (here == 0) continue;
      if (column + 1 < side && state.cell(row * side + column + 1) == here) {
        return std::to_string(row) + "," + std::to_string(column) + " right";
      }
      if (row + 1 < side && state.cell((row + 1) * side + column) == here) {
        return std::to_string(row) + "," + std::to_string(column) + " below";
      }
    }
  }
  return "";
}

// The first pair of neighbours, as the shape's matching sees them, holding the same non-empty
// colour, as "A,B", or "" when there is none.
inline std::string equal_neighbours(const play::GameState& state, const play::Shape& shape) {
  for (int cell = 0; cell < shape.cell_count(); ++cell) {
    int here = state.cell(cell);
    if (here == 0) continue;
    for (int neighbour : shape.match_neighbours(cell)) {
      if (state.cell(neighbour) == here) {
        return std::to_string(cell) + "," + std::to_string(neighbour);
      }
    }
  }
  return "";
}

// The first cell of the first `cells` that carries the compaction mark, or -1.
inline int first_marked_cell(const play::GameState& state, int cells) {
  for (int cell = 0; cell < cells; ++cell) {
    if ((state.cell(cell) & play::kCellMark) != 0) return cell;
  }
  return -1;
}

inline int count_undo_points(const play::GameState& state) {
  int points = 0;
  for (int slot = 0; slot < play::kHistorySlots; ++slot) {
    if (play::is_undo_point(state, slot)) ++points;
  }
  return points;
}

inline std::vector<std::uint8_t> board_of(const play::GameState& state, int cells) {
  std::vector<std::uint8_t> board;
  for (int cell = 0; cell < cells; ++cell) board.push_back(state.cell(cell));
  return board;
}

// A shape with another board's numbers and no geometry, for the rules that read only numbers.
class NumbersOnlyShape final : public play::Shape {
 public:
  explicit NumbersOnlyShape(int shape) : Shape(play::shape_entry(shape).traits) {}
  play::Point cell_position(int) const override { return {}; }
  play::Point reserve_position(int) const override { return {}; }
  play::PointerHit hit_test(int, int) const override { return {}; }
  int reserve_slot_at(int, int) const override { return play::kNoCell; }
  play::Neighbours match_neighbours(int) const override { return {}; }
  play::Neighbours place_neighbours(int) const override { return {}; }
  std::uint8_t entry_tag(std::size_t) const override { return 0; }
  void deal_board(play::GameState&, play::Random&) const override {}
  bool has_room_to_fall(const play::GameState&) const override { return false; }
  bool mark_falls(play::GameState&) const override { return false; }
  void shift_falls(play::GameState&) const override {}
};

}  // namespace play_test
