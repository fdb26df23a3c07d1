// The move history: a ring of 100 move records inside the game state, each an undo point until
// it is taken back or overwritten, and the one-step undo that replays them.
#pragma once

#include <array>

#include "play/game_state.h"
#include "play/shape.h"

namespace play {

// Every slot free and the next record at the first slot: the history of a new deal.
void clear_history(GameState& state);

bool is_undo_point(const GameState& state, int slot);

// A slot number taken round the ring, so that steps back from the first slot reach the last.
int wrap_slot(int slot);

// Whether an undo entry's offset `at` is a cell or a reserve slot of this shape.
bool names_cell_or_slot(const Shape& shape, std::size_t at);

// The slot `history_next` designates. A value off the ring's slot boundaries (which a checked
// load never lets in) is taken as the first slot, so no record is written outside the ring.
int next_slot(const GameState& state);

// The record being written at `history_next`: opened by the constructor, entries appended in
// the order undo replays them, closed once the move's board changes are done.
class RecordWriter {
 public:
  explicit RecordWriter(GameState& state) : state_(state), slot_(next_slot(state)) {}

  int entries() const { return entries_; }
  int room() const { return kEntriesPerSlot - entries_; }
  // Writes the next entry; false, and nothing written, when the slot is full.
  bool append(const UndoEntry& entry);
  // Makes the slot an undo point replaying `extra_entries` + 2 entries, stores the score as it
  // stands (before the move is scored) and moves `history_next` on.
  void close(int extra_entries);

 private:
  GameState& state_;
  int slot_;
  int entries_ = 0;
};

// What one undo took back, for the painter.
struct UndoneStep {
  enum class Kind { kNothing, kMove, kSnapshot };
  Kind kind = Kind::kNothing;
  // A move's replayed entries, in replay order.
  std::array<UndoEntry, kEntriesPerSlot> entries{};
  int entry_count = 0;
};

// Takes back the newest record: restores the score from before it, then replays the entries of
// a move or copies the board back from a snapshot. Does nothing when `undo_count` is 0.
// `remaining_tiles`, `compaction_count` and the clock are left as they are.
UndoneStep undo_step(GameState& state, const Shape& shape);

// Saves the shape's whole board into consecutive slots (60 cells a slot) as one undo point,
// with the current score in the last slot.
void write_snapshot(GameState& state, const Shape& shape);

}  // namespace play
