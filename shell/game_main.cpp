#include "shell/game_main.h"

#include "play/shapes.h"
#include "services/text.h"
#include "shell/artwork.h"
#include "shell/choices.h"
#include "shell/screens.h"

namespace shell {
namespace {

// Loading is instant today, so each title picture is held for about as long as the period
// machines took to load the files behind it; a key or a click skips it.
constexpr std::uint16_t kTitleTicks = 27;

void hold_title_picture(GameData& game) {
  machine::Machine& m = game.machine;
  services::Timer& timer = game.services.timer;
  timer.start_timeout(kTitleTicks);
  for (machine::Until end = timer.timeout_end(); end.deadline; end = timer.timeout_end()) {
    if (m.bios_key_available()) {
      while (m.bios_key_available()) m.bios_read_key();
      break;
    }
    if (m.mouse_buttons() != 0) {
      // A click skips only this picture; the release is awaited so that it cannot act later.
      while (m.mouse_buttons() != 0) m.idle(machine::Until::input());
      break;
    }
    m.idle(end);
  }
}

// Everything up to the first main menu. False when an image file could not be loaded.
bool start_up(GameData& game, char first_argument_character) {
  display::Backend& d = game.display;
  display::Sheets& sheets = game.sheets;
  const display::ProgramDescription& program = d.program();
  d.video_init(first_argument_character);
  game.saved_critical_error_handler = game.machine.set_critical_error_handler(&game.disk_errors);

  display::SheetBuffer& swap_buffer =
      program.swap_in_menu_sheet ? sheets.menu_sheet : sheets.menu_picture;
  if (!load_image_or_report(game, "logo", program.title_extension, sheets.menu_picture,
                            program.title_picture_sprites)) {
    return false;
  }
  d.show_title_picture(display::TitlePicture::kLogo, sheets.menu_picture);
  hold_title_picture(game);

  if (!load_image_or_report(game, "swap", program.title_extension, swap_buffer,
                            program.title_picture_sprites)) {
    return false;
  }
  d.show_title_picture(display::TitlePicture::kSwap, swap_buffer);
  hold_title_picture(game);

  const char* ext = program.sheet_extension;
  // Each sheet is checked for the highest sprite drawn from it: the font's is its last glyph.
  if (!load_image_or_report(game, "dsm1", ext, sheets.menu_picture, 1)) return false;
  if (!load_image_or_report(game, "des4", ext, sheets.font, services::kGlyphSlash)) return false;
  if (!load_image_or_report(game, "dsm2", ext, sheets.menu_sheet, kLastColourSample)) return false;
  if (!load_image_or_report(game, "des1", ext, sheets.game_picture, 1)) return false;
  game.state.set_colour_count(6);
  const play::ShapeEntry& squares = play::shape_entry(play::kLargeSquares);
  if (!load_image_or_report(game, squares.tile_sheet, ext, sheets.tiles,
                            squares.last_tile_sprite) ||
      !check_tile_sheets_or_report(game)) {
    return false;
  }
  if (!load_image_or_report(game, "des3", ext, sheets.side_panel, display::kPointerSprite)) {
    return false;
  }

  game.services.pointer.start(game.machine.mouse_reset());
  game.shell = ShellState{};
  d.video_reset();

  game.services.pointer.hook_keyboard();
  game.services.pointer.show();
  return true;
}

}  // namespace

void quit_program(GameData& game) {
  game.machine.set_critical_error_handler(game.saved_critical_error_handler);
  game.services.pointer.unhook_keyboard();
  game.machine.set_video_mode(0x03);
}

int game_main(GameData& game, char first_argument_character) {
  if (!start_up(game, first_argument_character)) return 1;
  Next next = Next::kMainMenu;
  while (next != Next::kQuit && next != Next::kFailed) next = screen(next).run(game);
  quit_program(game);
  return next == Next::kFailed ? 1 : 0;
}

}  // namespace shell
