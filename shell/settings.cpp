// The settings screen: mode, board shape and the four options of the options word. While a
// competition runs, its level holds the options: only the mode boxes and the arrow act.
#include "display/draw.h"
#include "play/competition.h"
#include "play/level_pointer.h"
#include "play/options.h"
#include "play/shapes.h"
#include "services/pointer.h"
#include "shell/choices.h"
#include "shell/screens.h"

namespace shell {
namespace {

constexpr int kSettingsPanel = 2;
constexpr int kPanelX = 60;
constexpr int kPanelY = 29;
constexpr int kArrowHeight = 31;

bool competition(const GameData& game) {
  return game.state.option(play::kOptCompetition);
}

// A shape dealt with more colours than are on switches on the first colours that are off,
// without their marks, until it has them.
void add_colours_the_shape_needs(GameData& game, int shape) {
  const int fewest = play::shape_entry(shape).traits.fewest_colours;
  for (int id = kFirstColourChoice; id <= kLastColourChoice && game.state.colour_count() < fewest;
       ++id) {
    if (choice_on(game, id)) continue;
    game.state.set_options(game.state.options() | choice_bit(id));
    game.state.set_colour_count(static_cast<std::uint8_t>(game.state.colour_count() + 1));
  }
}

void choose_shape(GameData& game, int id) {
  int shape = id - kFirstShapeChoice;
  if (shape == game.shell.selected_shape) {
    game.services.pointer.wait_release();
    return;
  }
  draw_choice_mark(game, choice(id), true);
  draw_choice_mark(game, choice(kFirstShapeChoice + game.shell.selected_shape), false);
  game.shell.selected_shape = shape;
  abandon_game_in_progress(game);
  game.services.pointer.wait_release();
  add_colours_the_shape_needs(game, shape);
}

void flip_option(GameData& game, int id) {
  game.state.set_options(game.state.options() ^ choice_bit(id));
  abandon_game_in_progress(game);
  draw_choice_mark(game, choice(id), choice_on(game, id));
  game.services.pointer.wait_release();
}

void draw_settings_marks(GameData& game) {
  if (competition(game)) {
    draw_choice_mark(game, choice(kCompetitionChoice), true);
    return;
  }
  for (int id = kCompetitionChoice; id <= kClockChoice; ++id) {
    if (choice_on(game, id)) draw_choice_mark(game, choice(id), true);
  }
}

// Level 8 in place of the player's settings. The shape in the options word stays, so that the
// tile sheet in memory matches it; the start button's new game switches to the level's shape.
void start_competition(GameData& game) {
  if (competition(game)) return;
  draw_choice_mark(game, choice(kCompetitionChoice), true);
  for (int id = kTrainingChoice; id <= kClockChoice; ++id) {
    draw_choice_mark(game, choice(id), false);
  }
  game.shared.random.seed_from(game.machine.time_of_day());
  game.state.set_level_pointer(
      play::level_pointer_of_entry(play::kFirstCompetitionLevel, game.display.program().id));
  play::LevelWord word = play::kLevelTable[play::kFirstCompetitionLevel];
  game.shell.selected_shape = play::level_shape(word);
  play::apply_level_word(
      game.state, static_cast<play::LevelWord>((word & ~play::kOptShape) | game.state.shape()),
      game.shared.random);
  abandon_game_in_progress(game);
  game.services.pointer.wait_release();
}

// The level's shape, options and colours become the training settings; the game in progress
// stays resumable.
void choose_training(GameData& game) {
  if (!competition(game)) return;
  draw_choice_mark(game, choice(kCompetitionChoice), false);
  game.state.set_option(play::kOptCompetition, false);
  select_options_shape(game);
  game.services.pointer.wait_release();
  draw_settings_marks(game);
  game.shell.menu_screen = MenuScreen::kSettings;
}

// Acts on a press; false when it was not on any box of the screen.
bool settings_press(GameData& game, Next& next) {
  bool training = !competition(game);
  if (training) {
    for (int id = kFirstShapeChoice; id <= kLastShapeChoice; ++id) {
      if (!pointer_in_box(game, choice(id))) continue;
      choose_shape(game, id);
      return true;
    }
  }
  if (pointer_in_box(game, choice(kCompetitionChoice))) {
    start_competition(game);
    return true;
  }
  if (pointer_in_box(game, choice(kTrainingChoice))) {
    choose_training(game);
    return true;
  }
  if (training) {
    for (int id = kReserveChoice; id <= kClockChoice; ++id) {
      if (pointer_in_box(game, choice(id))) {
        flip_option(game, id);
        return true;
      }
    }
  }
  if (pointer_on_arrow(game, kArrowHeight)) {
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

Next settings_screen(GameData& game) {
  services::Services& s = game.services;
  {
    services::HiddenPointer hidden(s.pointer);
    services::blank_screen(s);
    draw_menu_background(game);
    display::draw_picture(game.display, game.sheets.menu_sheet, kSettingsPanel, kPanelX, kPanelY);
    display::draw_picture(game.display, game.sheets.menu_sheet, kArrowPicture, kArrowX, kArrowY);
    game.display.set_palette(display::ColourSet::kMenus);
    display::reveal_panels(game.display, game.machine, game.sheets.menu_sheet, 45, 9);
  }
  game.shell.menu_screen = MenuScreen::kSettings;
  enter_screen(game, Next::kSettings);
  draw_settings_marks(game);
  s.pointer.wait_release();
  for (;;) {
    Next next = Next::kSettings;
    if (s.pointer.poll_menu() && settings_press(game, next) && next != Next::kSettings) {
      return next;
    }
    s.pointer.idle_after_poll(machine::Until::input());
  }
}

}  // namespace shell
