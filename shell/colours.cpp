// The colour screen: which of the six tile colours are dealt, never fewer than the shape needs.
#include "display/draw.h"
#include "play/shapes.h"
#include "services/pointer.h"
#include "shell/choices.h"
#include "shell/screens.h"

namespace shell {
namespace {

constexpr int kArrowHeight = 26;
// Colour k's sample is drawn 40 pixels right of its toggle.
constexpr int kSampleOffset = 40;

void flip_colour(GameData& game, int id) {
  if (choice_on(game, id)) {
    int fewest = play::shape_entry(game.shell.selected_shape).traits.fewest_colours;
    if (game.state.colour_count() <= fewest) {
      game.services.pointer.wait_release();
      return;
    }
    game.state.set_colour_count(static_cast<std::uint8_t>(game.state.colour_count() - 1));
  } else {
    game.state.set_colour_count(static_cast<std::uint8_t>(game.state.colour_count() + 1));
  }
  game.state.set_options(game.state.options() ^ choice_bit(id));
  abandon_game_in_progress(game);
  draw_choice_mark(game, choice(id), choice_on(game, id));
  game.services.pointer.wait_release();
}

}  // namespace

Next colour_screen(GameData& game) {
  services::Services& s = game.services;
  {
    services::HiddenPointer hidden(s.pointer);
    s.timer.start_timeout(1);
    display::draw_picture(game.display, game.sheets.menu_sheet, kArrowPressed, kArrowX, kArrowY);
    s.timer.wait_timeout();
    services::blank_screen(s);
    draw_menu_background(game);
    game.shell.menu_screen = MenuScreen::kColours;
    enter_screen(game, Next::kColourScreen);
    for (int id = kFirstColourChoice; id <= kLastColourChoice; ++id) {
      const services::Widget& w = choice(id);
      int k = id - kFirstColourChoice;
      display::draw_sprite(game.display, game.sheets.menu_sheet,
                           choice_on(game, id) ? kFirstColourOn + k : kColourOff, w.x, w.y);
      display::draw_sprite(game.display, game.sheets.menu_sheet, kFirstColourSample + k,
                           w.x + kSampleOffset, w.y);
    }
    display::draw_picture(game.display, game.sheets.menu_sheet, kArrowPicture, kArrowX, kArrowY);
    game.display.set_palette(display::ColourSet::kMenus);
    display::reveal_panels(game.display, game.machine, game.sheets.menu_sheet, 45, 9);
  }
  s.pointer.wait_release();
  for (;;) {
    if (s.pointer.poll_menu()) {
      bool acted = false;
      for (int id = kFirstColourChoice; id <= kLastColourChoice && !acted; ++id) {
        if (pointer_in_box(game, choice(id))) {
          flip_colour(game, id);
          acted = true;
        }
      }
      if (!acted && pointer_on_arrow(game, kArrowHeight)) {
        show_arrow_pressed(game);
        return Next::kMainMenu;
      }
    }
    s.pointer.idle_after_poll(machine::Until::input());
  }
}

}  // namespace shell
