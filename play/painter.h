// What a board shape draws. The play core decides a move on the game state first; the painter
// then shows what was decided, frame by frame, while the core keeps the time and the sound.
// Every call is made with the pointer hidden.
#pragma once

#include <cstdint>

#include "play/game_state.h"
#include "play/rules.h"

namespace play {

// Frames 9 to 6 of an exchange step through the frame index 0 to 3, frames 5 to 2 back from 3
// to 0, and frame 1 gives -1: the plain tiles.
constexpr int swap_frame_index(int frame) {
  return frame >= 6 ? 9 - frame : frame - 2;
}

// The two pictures of one fall step of a compaction.
enum class FallFrame { kHalfway, kLanded };

class Painter {
 public:
  virtual ~Painter() = default;

  // The board (with its frame, where it has one) and every cell.
  virtual void draw_board() = 0;
  // One cell showing `content` (0: the empty cell), whatever the board holds there.
  virtual void draw_cell(int cell, std::uint8_t content) = 0;
  // The mark over a board cell: the cell a picked tile would be placed into.
  virtual void draw_cell_mark(int cell) = 0;
  // The reserve area: the slots when the reserve is on, else its cover.
  virtual void draw_reserve() = 0;
  // One reserve slot showing `content` (0: the empty slot).
  virtual void draw_slot(int slot, std::uint8_t content) = 0;
  // The mark over the reserve slot whose tile is picked.
  virtual void draw_slot_mark(int slot) = 0;
  // An entry that undo has just put back, at the place it records.
  virtual void draw_undone(const UndoEntry& entry) = 0;
  // One frame of the exchange, for frames 9 down to 1 of one move. From frame 5 on each cell
  // shows the colour it receives; frame 1 shows both plain tiles exchanged.
  virtual void draw_swap_frame(const SwapMove& move, int frame) = 0;
  // One frame of a removed tile, for frames 7 (the mark) down to 0 (the empty cell).
  virtual void draw_clear_frame(const ClearedTile& tile, int frame) = 0;
  // Whether a fall step shows the falling tiles halfway down for a tick before they land; a
  // board without the half step draws each step once, as kLanded, at the start of its tick.
  virtual bool falls_halfway() const { return true; }
  // A fall step of a compaction, drawn from the marks the shape's mark_falls left on the board
  // (Shape::mark_falls), before the tiles are shifted.
  virtual void draw_fall_step(FallFrame frame) = 0;
};

}  // namespace play
