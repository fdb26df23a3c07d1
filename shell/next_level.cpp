// The "cont" button of a competition's end screen: the settled result moves the player up or
// down the ladder and the next level's board is dealt at once, or the competition is over.
#include <optional>

#include "play/competition.h"
#include "play/level_pointer.h"
#include "play/options.h"
#include "shell/artwork.h"
#include "shell/choices.h"
#include "shell/screens.h"

namespace shell {
namespace {

// The entry's tile sheet when its shape differs from the one in memory, then its level word.
// False, after the error beep, when the sheet could not be loaded.
bool apply_level(GameData& game, int entry) {
  play::LevelWord word = play::kLevelTable[static_cast<std::size_t>(entry)];
  if (play::level_shape(word) != game.state.shape() &&
      !load_tile_sheet_or_beep(game, play::level_shape(word))) {
    return false;
  }
  play::apply_level_word(game.state, word, game.shared.random);
  return true;
}

}  // namespace

Next next_level(GameData& game) {
  display::ProgramId program = game.display.program().id;
  int level = play::level_index(game.state.level_pointer(), play::level_pointer_base(program));
  std::optional<int> next = play::next_level_entry(level, game.shared.game_result);
  if (!next) {
    // The last level's settings stay as the training settings, and the settings screen shows
    // them as they are.
    game.state.set_option(play::kOptCompetition, false);
    select_options_shape(game);
    game.services.pointer.wait_release();
    return Next::kMainMenu;
  }
  if (!apply_level(game, *next)) {
    // The competition stays on its level, as "menu" leaves it: the start button plays it again.
    game.services.pointer.wait_release();
    return Next::kMainMenu;
  }
  game.state.set_level_pointer(play::level_pointer_of_entry(*next, program));
  select_options_shape(game);
  return Next::kNewGame;
}

}  // namespace shell
