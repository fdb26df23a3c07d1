#include <array>
#include <string>

#include "display/draw.h"
#include "play/play.h"
#include "services/options.h"
#include "services/pointer.h"
#include "services/widgets.h"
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

Next after_play(play::PlayExit exit) {
  switch (exit) {
    case play::PlayExit::kBackToMenu:
      return Next::kBackToMenu;
    case play::PlayExit::kContinueGame:
      return Next::kContinueGame;
    case play::PlayExit::kMainMenu:
    case play::PlayExit::kNextLevel:
      break;
  }
  return Next::kMainMenu;
}

}  // namespace

GameData::GameData(machine::Machine& m, display::Backend& backend)
    : machine(m), display(backend), services(m, backend, sheets, state), inspector(*this) {
  machine.set_frame_source(&display);
  machine.set_inspector(&inspector);
}

GameData::~GameData() {
  machine.set_inspector(nullptr);
  machine.set_frame_source(nullptr);
}

void draw_menu_background(GameData& game) {
  display::draw_picture(game.display, game.sheets.menu_picture, 1, 0, 0);
}

void draw_game_background(GameData& game) {
  display::draw_picture(game.display, game.sheets.game_picture, 1, 0, 0);
}

void sync_toggles_from_options(GameData& game) {
  std::uint16_t options = game.state.options();
  for (int id = 7; id <= 16; ++id) {
    game.shell.choices[static_cast<std::size_t>(id - 1)].state_on =
        (options & (1u << (id - 2))) != 0;
  }
}

Next main_menu(GameData& game) {
  services::Services& s = game.services;
  s.pointer.hide();
  services::blank_screen(s);
  draw_menu_background(game);
  display::draw_picture(game.display, game.sheets.menu_sheet, 1, 62, 30);
  game.display.set_palette(1);
  display::reveal_panels(game.display, game.machine, game.sheets.menu_sheet, 81, 7);
  s.pointer.show();
  game.shell.menu_screen = MenuScreen::kMain;
  s.screen_name = "main_menu";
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
    if (!s.pointer.last_poll_moved()) game.machine.idle();
  }
}

Next start_button(GameData& game) {
  services::Services& s = game.services;
  s.pointer.hide();
  services::blank_screen(s);
  draw_game_background(game);
  game.display.set_palette(0);
  s.pointer.show();
  s.pointer.wait_release();
  if (!game.state.option(services::kOptInProgress)) return new_game(game, true);
  s.screen_name = "new_or_back";
  const services::Widget& pressed = services::run_widget_screen(s, kNewOrBackScreen);
  return pressed.action == kActionNew ? Next::kNewGame : Next::kContinueGame;
}

Next new_game(GameData& game, bool released) {
  if (!released) game.services.pointer.wait_release();
  game.state.set_options(game.state.options() | services::kOptInProgress);
  if (game.state.shape() != game.shell.selected_shape) {
    auto options = static_cast<std::uint16_t>((game.state.options() & ~services::kOptShape) |
                                              game.shell.selected_shape);
    game.state.set_options(options);
    services::LoadResult loaded = game.services.files.load_tile_sheet(
        game.shell.selected_shape, game.display.program().sheet_extension, game.sheets.tiles);
    if (!loaded.ok()) {
      std::string name(
          services::kTileSheetNames[static_cast<std::size_t>(game.shell.selected_shape)]);
      name += game.display.program().sheet_extension;
      game.machine.report_fatal_file_error(machine::FileArea::kArtwork, name,
                                           loaded.status == services::LoadStatus::kTooLarge
                                               ? "the file is larger than its buffer"
                                               : "the file is missing or unreadable");
      return Next::kFailed;
    }
  }
  return after_play(play::play_new_game(game.services, game.state, game.competition_result));
}

Next continue_game(GameData& game) {
  game.services.pointer.wait_release();
  return after_play(play::play_continue_game(game.services, game.state, game.competition_result));
}

Next back_to_menu(GameData& game) {
  game.services.pointer.wait_release();
  return Next::kMainMenu;
}

Next save_dialog(GameData& game) {
  game.services.pointer.wait_release();
  return Next::kMainMenu;
}

Next load_dialog(GameData& game) {
  game.services.pointer.wait_release();
  return Next::kMainMenu;
}

void quit_program(GameData& game) {
  game.services.pointer.unhook_keyboard();
  game.machine.set_video_mode(0x03);
}

}  // namespace shell
