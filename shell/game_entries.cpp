// The shell's doors into play: a new game of the chosen shape, the game in progress, and the
// way back to the menu. Play hands back when the game is over, and the end screen follows.
#include "play/options.h"
#include "play/play.h"
#include "shell/artwork.h"
#include "shell/screens.h"

namespace shell {
Next new_game(GameData& game, bool released) {
  if (!released) game.services.pointer.wait_release();
  if (game.state.shape() != game.shell.selected_shape &&
      !load_tile_sheet_or_beep(game, game.shell.selected_shape)) {
    // The game in progress, if any, stays as it was.
    return Next::kMainMenu;
  }
  game.state.set_options(game.state.options() | play::kOptInProgress);
  if (game.state.shape() != game.shell.selected_shape) {
    auto options = static_cast<std::uint16_t>((game.state.options() & ~play::kOptShape) |
                                              game.shell.selected_shape);
    game.state.set_options(options);
  }
  play::play_new_game(game.services, game.state, game.shared);
  return Next::kEndOfGame;
}

Next continue_game(GameData& game) {
  game.services.pointer.wait_release();
  play::play_continue_game(game.services, game.state, game.shared);
  return Next::kEndOfGame;
}

Next back_to_menu(GameData& game) {
  game.services.pointer.wait_release();
  return Next::kMainMenu;
}

}  // namespace shell
