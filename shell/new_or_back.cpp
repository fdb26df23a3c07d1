// The start button's screen: with a game in progress, "new" deals another and "back" returns to
// it; without one a new game starts at once.
#include <array>

#include "play/options.h"
#include "services/widgets.h"
#include "shell/screens.h"

namespace shell {
namespace {

enum NewOrBackAction { kActionNew = 1, kActionBack = 2 };

const std::array<services::Widget, 2> kNewOrBackScreen{{
    {.id = 1,
     .x = 40,
     .y = 68,
     .shape = &services::kButton64,
     .label_x = 62,
     .label_y = 73,
     .text = "new",
     .action = kActionNew},
    {.id = 2,
     .x = 104,
     .y = 68,
     .shape = &services::kButton64,
     .label_x = 120,
     .label_y = 73,
     .text = "back",
     .action = kActionBack},
}};

}  // namespace

Next start_button(GameData& game) {
  services::Services& s = game.services;
  {
    services::HiddenPointer hidden(s.pointer);
    services::blank_screen(s);
    draw_game_background(game);
    game.display.set_palette(display::ColourSet::kPlay);
  }
  s.pointer.wait_release();
  if (!game.state.option(play::kOptInProgress)) return Next::kNewGameReleased;
  enter_screen(game, Next::kStartButton);
  const services::Widget& pressed = services::run_widget_screen(s, kNewOrBackScreen);
  return pressed.action == kActionNew ? Next::kNewGame : Next::kContinueGame;
}

}  // namespace shell
