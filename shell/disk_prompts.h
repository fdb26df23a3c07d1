// The prompts that ask for a disk on a filled screen and wait for a key: the save disk before a
// dialog, the program disk before the program's own files may be needed again.
#pragma once

#include "shell/game_data.h"
#include "shell/next.h"

namespace shell {

void ask_for_save_disk(GameData& game);
void ask_for_program_disk(GameData& game);
// The program disk, then a blank screen and the main menu.
Next program_disk_then_menu(GameData& game);

}  // namespace shell
