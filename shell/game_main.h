// The program's own entry: start-up, then the screens until the player quits.
#pragma once

#include "shell/game_data.h"

namespace shell {

// Returns the process exit status: 0 after quitting, 1 when an image file is missing.
int game_main(GameData& game, char first_argument_character);

}  // namespace shell
