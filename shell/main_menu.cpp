// The main menu: five picture buttons, each a click rectangle.
#include <array>

#include "display/draw.h"
#include "services/pointer.h"
#include "shell/screens.h"

namespace shell {
namespace {

constexpr int kButtonTop = 40;
constexpr int kButtonWidth = 34;
constexpr int kButtonHeight = 42;
// Left edges of start, settings, save, load, quit.
constexpr std::array<int, 5> kButtonLeft{62, 102, 142, 182, 222};
constexpr std::array<Next, 5> kButtonAction{Next::kStartButton, Next::kSettings, Next::kSaveDialog,
                                            Next::kLoadDialog, Next::kQuit};

}  // namespace

Next main_menu(GameData& game) {
  services::Services& s = game.services;
  {
    services::HiddenPointer hidden(s.pointer);
    services::blank_screen(s);
    draw_menu_background(game);
    display::draw_picture(game.display, game.sheets.menu_sheet, 1, 62, 30);
    game.display.set_palette(display::ColourSet::kMenus);
    display::reveal_panels(game.display, game.machine, game.sheets.menu_sheet, 81, 7);
  }
  game.shell.menu_screen = MenuScreen::kMain;
  enter_screen(game, Next::kMainMenu);
  for (;;) {
    if (s.pointer.poll_menu()) {
      auto px = static_cast<std::uint16_t>(s.pointer.x());
      auto py = static_cast<std::uint16_t>(s.pointer.y());
      for (std::size_t i = 0; i < kButtonLeft.size(); ++i) {
        if (services::point_in_rect(static_cast<std::uint16_t>(kButtonLeft[i]), kButtonTop,
                                    kButtonWidth, kButtonHeight, px, py)) {
          return kButtonAction[i];
        }
      }
    }
    s.pointer.idle_after_poll(machine::Until::input());
  }
}

}  // namespace shell
