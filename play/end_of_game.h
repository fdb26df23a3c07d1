// The end of a game: the verdict ("bravo" for a cleared board, "minable" for a competition game
// left with tiles), a competition game's settlement on the mode panel, and the end screen's two
// buttons.
#pragma once

#include "play/game_state.h"
#include "play/play_exit.h"
#include "play/shape.h"
#include "services/services.h"

namespace play {

// The name the end screens give themselves in Services::screen_name.
inline constexpr const char* kEndOfGameScreen = "end_of_game";

// A training game with tiles left goes straight back to the main menu. Otherwise the verdict and
// the end screen are shown until one of its buttons is pressed; a competition game's result is
// settled into `competition` first.
PlayExit end_of_game(services::Services& services, const GameState& state, const Shape& shape,
                     CompetitionResult& competition);

}  // namespace play
