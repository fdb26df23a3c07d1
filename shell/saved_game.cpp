#include "shell/saved_game.h"

#include <array>

#include "play/options.h"
#include "play/record_check.h"
#include "shell/artwork.h"
#include "shell/choices.h"
#include "shell/disk_prompts.h"
#include "shell/screens.h"

namespace shell {

bool read_saved_game(services::Files& files, play::GameState& game, display::ProgramId program) {
  std::array<std::uint8_t, play::kRecordSize> file{};
  services::LoadResult read = files.read_file(machine::FileArea::kSaves, file, true);
  if (!read.ok() || read.bytes != file.size()) return false;
  return play::load_record(game, file, program).accepted();
}

std::optional<Next> load_saved_game(GameData& game) {
  services::Services& s = game.services;
  const std::uint16_t kept = game.state.options();
  const play::GameState before = game.state;
  if (!read_saved_game(s.files, game.state, game.display.program().id)) return std::nullopt;
  game.state.set_options(static_cast<std::uint16_t>((game.state.options() & ~play::kOptSound) |
                                                    (kept & play::kOptSound)));
  if (game.state.shape() != (kept & play::kOptShape)) {
    ask_for_program_disk(game);
    if (!load_tile_sheet_or_beep(game, game.state.shape())) {
      // Refused as a cancel is, with the game that was there before.
      game.state = before;
      return Next::kMainMenu;
    }
  }
  select_options_shape(game);
  {
    services::HiddenPointer hidden(s.pointer);
    services::blank_screen(s);
    draw_game_background(game);
    game.display.set_palette(display::ColourSet::kPlay);
  }
  return Next::kContinueGame;
}

}  // namespace shell
