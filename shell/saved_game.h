// Reading a saved game: the file goes into a buffer of its own and replaces the game in
// progress only when it is a whole record that the check accepts. At most one byte more than a
// record is ever read.
#pragma once

#include "display/program.h"
#include "play/game_state.h"
#include "services/files.h"

namespace shell {

// The file named in the file-name buffer, from the save folder; false, and `game` untouched,
// when it is refused.
bool read_saved_game(services::Files& files, play::GameState& game, display::ProgramId program);

}  // namespace shell
