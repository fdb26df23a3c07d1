#include "shell/game_data.h"

#include "display/draw.h"
#include "shell/screens.h"

namespace shell {

GameData::GameData(machine::Machine& m, display::Backend& backend)
    : machine(m), display(backend), services(m, backend, sheets, sound_option), inspector(*this) {
  machine.set_frame_source(&display);
  machine.set_inspector(&inspector);
}

GameData::~GameData() {
  // Already done when the game quit normally; not when a host ended the run at once.
  machine.set_critical_error_handler(saved_critical_error_handler);
  machine.set_inspector(nullptr);
  machine.set_frame_source(nullptr);
}

void draw_menu_background(GameData& game) {
  display::draw_picture(game.display, game.sheets.menu_picture, 1, 0, 0);
}

void draw_game_background(GameData& game) {
  display::draw_picture(game.display, game.sheets.game_picture, 1, 0, 0);
}

}  // namespace shell
