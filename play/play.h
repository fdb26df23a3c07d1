// The play screens as the shell sees them: a new-game entry and a continue entry for the shape
// in the options word, and what the script host reports of a game.
#pragma once

#include <cstdint>
#include <vector>

#include "play/game_state.h"
#include "services/services.h"

namespace play {

// Where control goes when a play screen is done.
enum class PlayExit { kMainMenu, kBackToMenu, kContinueGame, kNextLevel };

// The settled result of the last competition game, kept for the next level.
struct CompetitionResult {
  std::int32_t game_result = 0;
};

// Deals a new board of the options word's shape and plays it until the game ends. The shell has
// set OPT_IN_PROGRESS and loaded the shape's tile sheet. A shape without a play loop returns
// kMainMenu at once.
PlayExit play_new_game(services::Services& services, GameState& state, CompetitionResult& result);
// Draws the game screen from the state (a game left earlier or just loaded) and plays on.
PlayExit play_continue_game(services::Services& services, GameState& state,
                            CompetitionResult& result);

// The names the play screens give themselves in Services::screen_name.
inline constexpr const char* kPlayingScreen = "playing";
inline constexpr const char* kEndOfGameScreen = "end_of_game";

// The board of the options word's shape as rows of cell values, top row first.
std::vector<std::vector<int>> board_rows(const GameState& state);

}  // namespace play
