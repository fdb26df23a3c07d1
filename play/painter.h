// What a board shape draws. The play core decides a move on the game state first; the painter
// then shows what was decided, frame by frame, while the core keeps the time and the sound.
// Every call is made with the pointer hidden.
#pragma once

#include "play/game_state.h"
#include "play/rules.h"

namespace play {

class Painter {
 public:
  virtual ~Painter() = default;

  // The board (with its frame, where it has one) and every cell.
  virtual void draw_board() = 0;
  // The reserve area: the slots when the reserve is on, else its cover.
  virtual void draw_reserve() = 0;
  // An entry that undo has just put back, at the place it records.
  virtual void draw_undone(const UndoEntry& entry) = 0;
  // One frame of the exchange, for frames 9 down to 1 of one move. From frame 5 on each cell
  // shows the colour it receives; frame 1 shows both plain tiles exchanged.
  virtual void draw_swap_frame(const SwapMove& move, int frame) = 0;
  // One frame of a removed tile, for frames 7 (the mark) down to 0 (the empty cell).
  virtual void draw_clear_frame(const ClearedTile& tile, int frame) = 0;
};

}  // namespace play
