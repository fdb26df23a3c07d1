// The shell's doors into play: a new game of the chosen shape, the game in progress, and the
// way back to the menu. Play hands back where control goes when the game screen is left.
#include "play/options.h"
#include "play/play.h"
#include "shell/artwork.h"
#include "shell/screens.h"

namespace shell {
namespace {

Next after_play(play::PlayExit exit) {
  switch (exit) {
    case play::PlayExit::kBackToMenu:
      return Next::kBackToMenu;
    case play::PlayExit::kContinueGame:
      return Next::kContinueGame;
    case play::PlayExit::kNextLevel:
      return Next::kNextLevel;
    case play::PlayExit::kMainMenu:
      break;
  }
  return Next::kMainMenu;
}

}  // namespace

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
  return after_play(play::play_new_game(game.services, game.state, game.shared));
}

Next continue_game(GameData& game) {
  game.services.pointer.wait_release();
  return after_play(play::play_continue_game(game.services, game.state, game.shared));
}

Next back_to_menu(GameData& game) {
  game.services.pointer.wait_release();
  return Next::kMainMenu;
}

}  // namespace shell
