// Compaction falls on a board whose cells form columns, cell = row x columns + column: every
// tile above a gap in its column falls one row per step.
#pragma once

#include "play/game_state.h"

namespace play {

// Scanning each column from the bottom row up, marks every tile above the first empty cell met.
// True when some tile was marked.
bool mark_column_falls(GameState& state, int rows, int columns);
// In each column with a mark, the whole part from its lowest marked tile up to the top row moves
// down one row into the gap below it, marks removed; the top cell becomes empty.
void shift_column_falls(GameState& state, int rows, int columns);
// Whether a tile in any row but the last has an empty cell directly below it.
bool column_room_to_fall(const GameState& state, int rows, int columns);

}  // namespace play
