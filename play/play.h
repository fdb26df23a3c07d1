// The play screens as the shell sees them: a new-game entry and a continue entry for the shape
// in the options word, each returning when the game is over, and what the script host reports
// of a game.
#pragma once

#include <vector>

#include "play/game_state.h"
#include "play/play_shared.h"
#include "services/services.h"

namespace play {

// Deals a new board of the options word's shape and plays it until the game ends. The shell has
// set OPT_IN_PROGRESS and loaded the shape's tile sheet.
void play_new_game(services::Services& services, GameState& state, PlayShared& shared);
// Draws the game screen from the state (a game left earlier or just loaded) and plays on.
void play_continue_game(services::Services& services, GameState& state, PlayShared& shared);

// The board of the options word's shape as rows of cell values, top row first.
std::vector<std::vector<int>> board_rows(const GameState& state);

}  // namespace play
