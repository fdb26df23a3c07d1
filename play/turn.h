// What a press on the play screen means, decided once on the game state: the play loop animates
// what this decides, and the saved-record soak plays by the same decision.
#pragma once

#include <optional>

#include "play/compaction.h"
#include "play/game_state.h"
#include "play/rules.h"
#include "play/shape.h"

namespace play {

// The reserve tile picked up for placing, and the latch a press in the reserve area sets: until
// the button is let go (release_pick), a held button neither picks nor puts back.
struct Pick {
  int slot = kNoCell;
  bool latched = false;
};

// The button went up.
inline void release_pick(Pick& pick) {
  pick.latched = false;
}

// What one press did.
struct Turn {
  enum class Kind {
    kNothing,
    // Two tiles exchanged, their clears removed and the score settled: `move`, and whether the
    // score could pay. An unpaid move is still on the board for the caller to take back.
    kSwap,
    // The tile of `slot` is picked up.
    kPick,
    // The tile picked from `slot` is put back.
    kCancelPick,
    // The picked tile placed and scored: `placement`.
    kPlacement,
    // The undo and compaction buttons repeat while held, at a pace only the caller keeps, so they
    // are named here and run by undo_step and press_compaction when that pace lets them.
    kUndo,
    kCompaction,
    kEnd,
    kStatistics,
  };
  Kind kind = Kind::kNothing;
  SwapMove move;
  bool paid = true;
  Placement placement;
  int slot = kNoCell;
};

// The press at pointer (x, y) while the button is down. A move that stays on the board leaves
// the tile count up to date.
Turn decide_press(GameState& state, const Shape& shape, Pick& pick, int x, int y);

// The compaction button once its repeat timing lets it act: nothing when compaction does not act
// (compaction_acts), else the whole compaction, shown through `view`, and the tiles counted.
std::optional<CompactionResult> press_compaction(GameState& state, const Shape& shape,
                                                 CompactionView& view);
std::optional<CompactionResult> press_compaction(GameState& state, const Shape& shape);

}  // namespace play
