// The settings screen and the colour screen, which edit the options word.
#include <array>

#include "display/draw.h"
#include "play/options.h"
#include "services/pointer.h"
#include "shell/screens.h"

namespace shell {
namespace {

constexpr int kCompetition = 1;
constexpr int kTraining = 2;
constexpr int kFirstShape = 3;
constexpr int kLastShape = 6;
constexpr int kReserve = 7;
constexpr int kCompaction = 8;
constexpr int kScore = 9;
constexpr int kClock = 10;
constexpr int kFirstColour = 11;
constexpr int kLastColour = 16;
constexpr int kHexagons = 3;

constexpr int kBoxWidth = 35;
constexpr int kBoxHeight = 26;
constexpr int kArrowX = 272;
constexpr int kArrowY = 70;
constexpr int kArrowPicture = 5;
constexpr int kArrowPressed = 6;

struct Position {
  int x, y;
};
constexpr std::array<Position, 16> kPositions{{{60, 56},
                                               {101, 56},
                                               {60, 29},
                                               {101, 29},
                                               {142, 29},
                                               {183, 29},
                                               {142, 56},
                                               {224, 29},
                                               {183, 56},
                                               {224, 56},
                                               {60, 29},
                                               {126, 29},
                                               {192, 29},
                                               {60, 56},
                                               {126, 56},
                                               {192, 56}}};

services::Widget& choice(GameData& game, int id) {
  return game.shell.choices[static_cast<std::size_t>(id - 1)];
}

bool competition(const GameData& game) {
  return game.state.option(play::kOptCompetition);
}

// The options bit of a toggle or colour choice (ids 7..16).
std::uint16_t choice_bit(int id) {
  return static_cast<std::uint16_t>(0x20u << (id - 7));
}

bool in_box(const GameData& game, const services::Widget& w) {
  const services::Pointer& p = game.services.pointer;
  return services::point_in_rect(static_cast<std::uint16_t>(w.x), static_cast<std::uint16_t>(w.y),
                                 kBoxWidth, kBoxHeight, static_cast<std::uint16_t>(p.x()),
                                 static_cast<std::uint16_t>(p.y()));
}

bool in_arrow(const GameData& game, int height) {
  const services::Pointer& p = game.services.pointer;
  return services::point_in_rect(283, 70, 35, static_cast<std::uint16_t>(height),
                                 static_cast<std::uint16_t>(p.x()),
                                 static_cast<std::uint16_t>(p.y()));
}

void draw_toggle_mark(GameData& game, const services::Widget& w, bool on) {
  game.services.pointer.hide();
  int sprite;
  if (game.shell.menu_screen == MenuScreen::kColours) {
    sprite = on ? w.id + 1 : 11;
  } else {
    sprite = on ? 3 : 4;
  }
  display::draw_sprite(game.display, game.sheets.menu_sheet, sprite, w.x, w.y);
  game.services.pointer.show();
}

void abandon_game_in_progress(GameData& game) {
  game.state.set_options(game.state.options() & ~play::kOptInProgress);
}

// Waits one tick with the arrow shown pressed, the pointer hidden meanwhile.
void show_arrow_pressed(GameData& game) {
  game.services.pointer.hide();
  game.services.timer.start_timeout(1);
  display::draw_picture(game.display, game.sheets.menu_sheet, kArrowPressed, kArrowX, kArrowY);
  game.services.pointer.show();
  game.services.timer.wait_timeout();
}

void choose_shape(GameData& game, int id) {
  int shape = id - kFirstShape;
  if (shape == game.shell.selected_shape) {
    game.services.pointer.wait_release();
    return;
  }
  services::Widget& previous = choice(game, kFirstShape + game.shell.selected_shape);
  services::Widget& chosen = choice(game, id);
  chosen.state_on = true;
  draw_toggle_mark(game, chosen, true);
  previous.state_on = false;
  draw_toggle_mark(game, previous, false);
  game.shell.selected_shape = shape;
  abandon_game_in_progress(game);
  game.services.pointer.wait_release();
  if (shape == kHexagons && game.state.colour_count() == 2) {
    // Hexagons need three colours: the first colour that is off comes on, without a mark.
    for (int colour_id = kFirstColour; colour_id <= kLastColour; ++colour_id) {
      services::Widget& colour = choice(game, colour_id);
      if (!colour.state_on) {
        colour.state_on = true;
        game.state.set_options(game.state.options() | choice_bit(colour_id));
        game.state.set_colour_count(3);
        break;
      }
    }
  }
}

void flip_option(GameData& game, int id) {
  services::Widget& w = choice(game, id);
  w.state_on = !w.state_on;
  game.state.set_options(game.state.options() ^ choice_bit(id));
  abandon_game_in_progress(game);
  draw_toggle_mark(game, w, w.state_on);
  game.services.pointer.wait_release();
}

void flip_colour(GameData& game, int id) {
  services::Widget& w = choice(game, id);
  if (w.state_on) {
    int minimum = game.shell.selected_shape == kHexagons ? 3 : 2;
    if (game.state.colour_count() <= minimum) {
      game.services.pointer.wait_release();
      return;
    }
    game.state.set_colour_count(static_cast<std::uint8_t>(game.state.colour_count() - 1));
  } else {
    game.state.set_colour_count(static_cast<std::uint8_t>(game.state.colour_count() + 1));
  }
  w.state_on = !w.state_on;
  game.state.set_options(game.state.options() ^ choice_bit(id));
  abandon_game_in_progress(game);
  draw_toggle_mark(game, w, w.state_on);
  game.services.pointer.wait_release();
}

void draw_settings_marks(GameData& game) {
  if (competition(game)) {
    draw_toggle_mark(game, choice(game, kCompetition), true);
    return;
  }
  for (int id = kCompetition; id <= kClock; ++id) {
    if (choice(game, id).state_on) draw_toggle_mark(game, choice(game, id), true);
  }
}

// Acts on a press; false when it was not on any box of the screen.
bool settings_press(GameData& game, Next& next) {
  bool training = !competition(game);
  if (training) {
    for (int id : {3, 4, 5, 6, kCompaction}) {
      if (!in_box(game, choice(game, id))) continue;
      if (id == kCompaction) {
        flip_option(game, id);
      } else {
        choose_shape(game, id);
      }
      return true;
    }
  }
  if (in_box(game, choice(game, kCompetition)) || in_box(game, choice(game, kTraining))) {
    // Competitions are not offered yet; training is the mode already active.
    game.services.pointer.wait_release();
    return true;
  }
  if (training) {
    for (int id : {kReserve, kScore, kClock}) {
      if (in_box(game, choice(game, id))) {
        flip_option(game, id);
        return true;
      }
    }
  }
  if (in_arrow(game, 31)) {
    if (training) {
      next = Next::kColourScreen;
    } else {
      show_arrow_pressed(game);
      next = Next::kMainMenu;
    }
    return true;
  }
  return false;
}

}  // namespace

std::array<services::Widget, 16> initial_choices() {
  std::array<services::Widget, 16> choices{};
  for (int id = 1; id <= 16; ++id) {
    services::Widget& w = choices[static_cast<std::size_t>(id - 1)];
    w.id = static_cast<std::uint8_t>(id);
    w.x = kPositions[static_cast<std::size_t>(id - 1)].x;
    w.y = kPositions[static_cast<std::size_t>(id - 1)].y;
    w.state_on = id == kTraining || id == kFirstShape || id >= kFirstColour;
  }
  return choices;
}

void sync_settings_from_options(GameData& game) {
  for (int id = kFirstShape; id <= kLastShape; ++id) choice(game, id).state_on = false;
  game.shell.selected_shape = game.state.shape();
  choice(game, kFirstShape + game.shell.selected_shape).state_on = true;
  sync_toggles_from_options(game);
}

Next settings_screen(GameData& game) {
  services::Services& s = game.services;
  s.pointer.hide();
  services::blank_screen(s);
  draw_menu_background(game);
  display::draw_picture(game.display, game.sheets.menu_sheet, 2, 60, 29);
  display::draw_picture(game.display, game.sheets.menu_sheet, kArrowPicture, kArrowX, kArrowY);
  game.display.set_palette(1);
  display::reveal_panels(game.display, game.machine, game.sheets.menu_sheet, 45, 9);
  s.pointer.show();
  game.shell.menu_screen = MenuScreen::kSettings;
  s.screen_name = "settings";
  draw_settings_marks(game);
  s.pointer.wait_release();
  for (;;) {
    Next next = Next::kSettings;
    if (s.pointer.poll_menu() && settings_press(game, next) && next != Next::kSettings) {
      return next;
    }
    if (!s.pointer.last_poll_moved()) game.machine.idle();
  }
}

Next colour_screen(GameData& game) {
  services::Services& s = game.services;
  s.pointer.hide();
  s.timer.start_timeout(1);
  display::draw_picture(game.display, game.sheets.menu_sheet, kArrowPressed, kArrowX, kArrowY);
  s.timer.wait_timeout();
  services::blank_screen(s);
  draw_menu_background(game);
  game.shell.menu_screen = MenuScreen::kColours;
  s.screen_name = "colours";
  for (int id = kFirstColour; id <= kLastColour; ++id) {
    const services::Widget& w = choice(game, id);
    int k = id - kFirstColour;
    display::draw_sprite(game.display, game.sheets.menu_sheet, w.state_on ? 12 + k : 11, w.x, w.y);
    display::draw_sprite(game.display, game.sheets.menu_sheet, 19 + k, w.x + 40, w.y);
  }
  display::draw_picture(game.display, game.sheets.menu_sheet, kArrowPicture, kArrowX, kArrowY);
  game.display.set_palette(1);
  display::reveal_panels(game.display, game.machine, game.sheets.menu_sheet, 45, 9);
  s.pointer.show();
  s.pointer.wait_release();
  for (;;) {
    if (s.pointer.poll_menu()) {
      bool acted = false;
      for (int id = kFirstColour; id <= kLastColour && !acted; ++id) {
        if (in_box(game, choice(game, id))) {
          flip_colour(game, id);
          acted = true;
        }
      }
      if (!acted && in_arrow(game, 26)) {
        show_arrow_pressed(game);
        return Next::kMainMenu;
      }
    }
    if (!s.pointer.last_poll_moved()) game.machine.idle();
  }
}

}  // namespace shell
