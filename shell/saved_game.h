// Reading a saved game: the file goes into a buffer of its own and replaces the game in
// progress only when it is a whole record that the check accepts. At most one byte more than a
// record is ever read.
#pragma once

#include <optional>

#include "display/program.h"
#include "play/game_state.h"
#include "services/files.h"
#include "shell/game_data.h"
#include "shell/next.h"

namespace shell {

// The file named in the file-name buffer, from the save folder; false, and `game` untouched,
// when it is refused.
bool read_saved_game(services::Files& files, play::GameState& game, display::ProgramId program);

// The load dialog's "ok": the game named in the file-name buffer replaces the one in progress,
// with the running program's sound setting, and is continued. Nothing when the file is refused;
// the main menu, with the game that was there before, when its shape's tile sheet can no longer
// be loaded (after the error beep).
std::optional<Next> load_saved_game(GameData& game);

}  // namespace shell
