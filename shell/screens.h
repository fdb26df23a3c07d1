// The shell's screens. Each runs until it knows where control goes next; one table names, for
// every destination, the screen that runs and the name `state` reports while it does.
#pragma once

#include "shell/game_data.h"
#include "shell/next.h"

namespace shell {

struct Screen {
  Next next;
  Next (*run)(GameData& game);
  // Reported from the moment the screen shows itself; none for those that hand straight on. The
  // play screens name themselves, the end screens too.
  const char* name;
};

// The screen of every destination but kQuit and kFailed.
const Screen& screen(Next next);
// From now on `state` reports the screen of `next`.
void enter_screen(GameData& game, Next next);

Next main_menu(GameData& game);
Next start_button(GameData& game);
// `released`: the button has already been waited for.
Next new_game(GameData& game, bool released);
Next continue_game(GameData& game);
Next back_to_menu(GameData& game);
// The competition end screen's "cont": the next level's new game, or the main menu when the
// competition is over.
Next next_level(GameData& game);
// The save and load dialogs and the settings screens are entered with the button possibly down.
Next settings_screen(GameData& game);
Next colour_screen(GameData& game);
Next save_dialog(GameData& game);
Next load_dialog(GameData& game);
// Ends the run: handlers restored, text mode.
void quit_program(GameData& game);

void draw_menu_background(GameData& game);
void draw_game_background(GameData& game);

}  // namespace shell
