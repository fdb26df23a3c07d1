// The rules of a game on any board shape, computed on the game state alone: what a deal sets,
// what a swap changes and records, and the tile count. The painter animates what these decide.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "play/game_state.h"
#include "play/random.h"
#include "play/shape.h"

namespace play {

struct TileCount {
  int total = 0;
  // Index colour - 1.
  std::array<int, 6> per_colour{};
};

// The non-empty cells of the shape's board, by colour.
TileCount count_tiles(const GameState& state, const Shape& shape);

// Deals the board and sets every field a new game starts with: the tile count, the score when
// it is on, the empty history, the reserve when it is on, the clock and the compaction count.
// `random` is seeded by the caller.
void deal_new_game(GameState& state, const Shape& shape, Random& random);

// Fills the shape's reserve slots from the last to the first with enabled colours, then makes
// every enabled colour appear at least once.
void deal_reserve(GameState& state, const Shape& shape, Random& random);

// A tile that a move removes, for the clear animation.
struct ClearedTile {
  // The colour with the shape's tag bits.
  std::uint8_t colour = 0;
  Point at;
};

class ClearList {
 public:
  static constexpr int kMax = kEntriesPerSlot;

  void add(const ClearedTile& tile) { tiles_[static_cast<std::size_t>(count_++)] = tile; }
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const ClearedTile* begin() const { return tiles_.data(); }
  const ClearedTile* end() const { return tiles_.data() + count_; }

 private:
  std::array<ClearedTile, kMax> tiles_{};
  int count_ = 0;
};

// What a swap decided.
struct SwapMove {
  // The clicked cell and its partner, with their colours from before the exchange.
  int a = kNoCell;
  int b = kNoCell;
  std::uint8_t a_colour = 0;
  std::uint8_t b_colour = 0;
  int cleared_neighbours = 0;
  int cleared_centres = 0;
  ClearList cleared;

  // Points won (negative: lost) when the score is on: 2 for a move that clears nothing.
  int points() const { return cleared_neighbours + cleared_centres - 2; }
};

// What placing a reserve tile decided.
struct Placement {
  int cell = kNoCell;
  int slot = kNoCell;
  std::uint8_t colour = 0;
  int cleared_neighbours = 0;
  // The cleared neighbours, then the placed tile itself; empty when no neighbour matched.
  ClearList cleared;
};

// Whether a press on the reserve slot picks its tile up: the reserve is on, the slot holds a
// tile and, with the score on, the tens bead the placement costs can be paid.
bool can_pick(const GameState& state, const Shape& shape, int slot);

// Puts the tile of the reserve slot into the empty cell. Every neighbour of its colour is removed
// together with it; otherwise it stays. Recorded as an undo point that gives the tile back to its
// slot. Nothing happens (nullopt) unless the cell is empty and the slot holds a tile.
std::optional<Placement> place_reserve_tile(GameState& state, const Shape& shape, int slot,
                                            int cell);
// With the score on: one tens bead, then one point for each neighbour the placement cleared.
void score_placement(GameState& state, const Placement& placement);

// Exchanges two non-empty neighbouring cells, removes every tile that then touches a moved tile
// of its colour together with that moved tile (around A first, then around B), and records
// the move as an undo point holding the score from before it.
SwapMove swap_tiles(GameState& state, const Shape& shape, int a, int b);

}  // namespace play
