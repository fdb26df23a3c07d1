// The compaction help: every tile falls down into the empty cells below it, tiles that then
// touch an equal neighbour are removed, and falls and removals repeat until the board is still.
// The rules run the whole sequence on the game state; a view shows each step as it comes.
#pragma once

#include <span>

#include "play/game_state.h"
#include "play/rules.h"
#include "play/shape.h"

namespace play {

// What the screen shows of a compaction, called at each step before the rules go on.
class CompactionView {
 public:
  // The snapshot is written and the use counted.
  virtual void pressed() {}
  // The score changed: the price paid, or the gain at the end.
  virtual void score_changed() {}
  // A fall cycle begins (falls, then the pair search).
  virtual void fall_cycle_begins() {}
  // The tiles that fall in this step carry the mark and have not moved yet.
  virtual void tiles_fall() {}
  // Every tile with an equal neighbour carries the mark and is still on the board; the list
  // names them from the last cell to the first.
  virtual void pairs_clear(std::span<const ClearedTile>) {}
  // The board is still; the gain, if any, follows.
  virtual void settled() {}

 protected:
  ~CompactionView() = default;
};

// A compaction run without a screen.
class UnseenCompaction final : public CompactionView {};

// Whether a press on the compaction button acts, the repeat timing apart: the option is on, the
// score (when on) can pay a hundreds bead, and some tile has room to fall.
bool compaction_acts(const GameState& state, const Shape& shape);

// Marks every tile that has a neighbour of its colour (marks ignored in the comparison) and
// returns how many it marked.
int mark_pairs(GameState& state, const Shape& shape);
// Empties every marked cell and returns how many there were.
int remove_marked(GameState& state, const Shape& shape);

struct CompactionResult {
  // Tiles removed over all fall cycles.
  int fall_cleared = 0;
  int fall_cycles = 0;
};

// Runs a compaction that acts: the board snapshot as one undo point holding the score from
// before, the use counted (up to 255), the hundreds bead paid when the score is on, the fall
// cycles, and the gain of a point for every four tiles removed.
CompactionResult compact_board(GameState& state, const Shape& shape, CompactionView& view);
CompactionResult compact_board(GameState& state, const Shape& shape);

}  // namespace play
