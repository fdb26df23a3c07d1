// A board shape: what the play core needs to know about one board's geometry and rules. The core
// is written once against this; each shape answers for its cells, their places on the screen,
// the pointer, the neighbours that matching visits and the deal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "play/game_state.h"
#include "play/random.h"

namespace play {

struct Point {
  int x = 0;
  int y = 0;
};

// A board cell's neighbours in the order a rule visits them, those off the board left out.
class Neighbours {
 public:
  static constexpr int kMax = 6;

  void add(int cell) { cells_[static_cast<std::size_t>(count_++)] = cell; }
  int size() const { return count_; }
  const int* begin() const { return cells_.data(); }
  const int* end() const { return cells_.data() + count_; }

 private:
  std::array<int, kMax> cells_{};
  int count_ = 0;
};

inline constexpr int kNoCell = -1;

// What the pointer is over when the button goes down during play.
struct PointerHit {
  enum class Kind { kNothing, kCell, kSidePanel };
  Kind kind = Kind::kNothing;
  int cell = kNoCell;
  // The cell a swap gesture names, or kNoCell (a point on a dividing line, or off the board).
  int partner = kNoCell;
};

// How the competition settlement weighs what is left on this board.
struct SettlementScale {
  int per_tile_left;
  int per_empty_reserve_slot;
  // Every this many uses of compaction cost one charge.
  int compactions_per_charge;
  // The score counts once divided by this.
  int score_divisor;
};

// How the boards of 108 to 144 cells weigh what is left.
inline constexpr SettlementScale kCellBoardSettlement{.per_tile_left = 40,
                                                      .per_empty_reserve_slot = 8,
                                                      .compactions_per_charge = 1,
                                                      .score_divisor = 1};

// The fixed numbers of a shape.
struct ShapeTraits {
  int rows;
  int columns;
  int reserve_slots;
  // The history slots a board snapshot fills, 60 cells to a slot.
  int snapshot_slots;
  // The fewest colours the shell deals this board with; the clock's table column counts from it.
  int fewest_colours;
  // The clock starts at this many times the table's time.
  int clock_factor;
  SettlementScale settlement;

  constexpr int cell_count() const { return rows * columns; }
};

class Shape {
 public:
  explicit constexpr Shape(const ShapeTraits& traits) : traits_(traits) {}
  virtual ~Shape() = default;

  const ShapeTraits& traits() const { return traits_; }
  int cell_count() const { return traits_.cell_count(); }

  // Top-left pixel of the cell's sprite.
  virtual Point cell_position(int cell) const = 0;
  // Top-left pixel of a reserve slot's sprite.
  virtual Point reserve_position(int slot) const = 0;
  // Where a press at pointer (x, y) lands. A tile picked from the reserve is placed into, and
  // the hover mark shown on, the cell this names.
  virtual PointerHit hit_test(int x, int y) const = 0;
  // The reserve slot a press at pointer (x, y) inside the reserve area picks, or kNoCell.
  virtual int reserve_slot_at(int x, int y) const = 0;
  // The neighbours that matching around a moved tile looks at, in its order. They are all the
  // cell's neighbours, so the pair search of a compaction uses them too.
  virtual Neighbours match_neighbours(int cell) const = 0;
  // The neighbours a tile placed from the reserve is matched with, in the order it looks at them.
  virtual Neighbours place_neighbours(int cell) const = 0;
  // Bits ORed into the content of an undo entry or a cleared tile describing the cell or reserve
  // slot at `record_offset` (a board whose cells differ in orientation records it here).
  virtual std::uint8_t entry_tag(std::size_t record_offset) const = 0;
  // Fills every cell of the board so that no two neighbours are equal.
  virtual void deal_board(GameState& state, Random& random) const = 0;

  // Whether some tile has an empty cell below it to fall into; compaction acts only then.
  virtual bool has_room_to_fall(const GameState& state) const = 0;
  // One fall step of a compaction, in two halves around its pictures. mark_falls decides the
  // step and marks (kCellMark) the cells the painter shows moving, and says whether anything
  // falls; shift_falls then completes the step, after which no cell carries the mark. A board
  // whose falls move tiles while they are decided may move them in mark_falls already.
  virtual bool mark_falls(GameState& state) const = 0;
  virtual void shift_falls(GameState& state) const = 0;

 private:
  const ShapeTraits& traits_;
};

}  // namespace play
