/*
 * Maps each destination to the function that runs it and the name reported meanwhile. The table is
 * indexed directly by the value of Next, and a check at compile time keeps the two in step. Small
 * wrappers give functions with other parameters the signature the table needs.
 */
#include "shell/screens.h"

#include <array>
#include <cstddef>

#include "play/play_loop.h"
#include "shell/end_of_game.h"

namespace shell {
namespace {

Next new_game_screen(GameData& game) {
  return new_game(game, false);
}

Next new_game_released(GameData& game) {
  return new_game(game, true);
}

Next end_of_game_screen(GameData& game) {
  return end_of_game(game.services, game.state, game.shared);
}

constexpr const char* kFileDialog = "file_dialog";

// In the order of Next.
constexpr std::array<Screen, 12> kScreens{{
    {Next::kMainMenu, main_menu, "main_menu"},
    {Next::kStartButton, start_button, "new_or_back"},
    {Next::kNewGame, new_game_screen, play::kPlayingScreen},
    {Next::kNewGameReleased, new_game_released, play::kPlayingScreen},
    {Next::kContinueGame, continue_game, play::kPlayingScreen},
    {Next::kEndOfGame, end_of_game_screen, nullptr},
    {Next::kBackToMenu, back_to_menu, nullptr},
    {Next::kNextLevel, next_level, nullptr},
    {Next::kSettings, settings_screen, "settings"},
    {Next::kColourScreen, colour_screen, "colours"},
    {Next::kSaveDialog, save_dialog, kFileDialog},
    {Next::kLoadDialog, load_dialog, kFileDialog},
}};

// Row 2, for example, must hold kNewGame, whose value is 2. A forgotten row fails too, since the
// zeroed last entry would read as kMainMenu.
constexpr bool in_order() {
  for (std::size_t i = 0; i < kScreens.size(); ++i) {
    if (static_cast<std::size_t>(kScreens[i].next) != i) return false;
  }
  return true;
}
static_assert(in_order());

}  // namespace

// There is no range check: kQuit and kFailed are 12 and 13, past the last row, and must be handled
// before calling this.
const Screen& screen(Next next) {
  return kScreens[static_cast<std::size_t>(next)];
}

void enter_screen(GameData& game, Next next) {
  game.services.screen_name = screen(next).name;
}

}  // namespace shell
