// The end of a game: the verdict ("bravo" for a cleared board, "minable" for a competition game
// left with tiles), a competition game's settlement on the mode panel, and the end screen's two
// buttons.
#pragma once

#include "play/game_state.h"
#include "play/play_shared.h"
#include "services/services.h"
#include "shell/next.h"

namespace shell {

// The names the end screens give themselves in Services::screen_name: the training game's
// "bravo" with "menu" and "back", and the competition's result with "cont" and "menu".
inline constexpr const char* kEndOfGameScreen = "end_of_game";
inline constexpr const char* kCompetitionEndScreen = "competition_end";

// A training game with tiles left goes straight back to the main menu. Otherwise the verdict and
// the end screen are shown until one of its buttons is pressed; a competition game's result is
// settled into `shared.game_result` first, for the next level.
Next end_of_game(services::Services& services, const play::GameState& state,
                 play::PlayShared& shared);

}  // namespace shell
