// The save and load dialogs. Saving and loading are not built yet: both buttons lead back to the
// main menu once the button is up.
#include "shell/screens.h"

namespace shell {

Next save_dialog(GameData& game) {
  game.services.pointer.wait_release();
  return Next::kMainMenu;
}

Next load_dialog(GameData& game) {
  game.services.pointer.wait_release();
  return Next::kMainMenu;
}

}  // namespace shell
