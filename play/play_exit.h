// Where control goes when a play screen is done, and the competition result that goes with it to
// the next level.
#pragma once

#include <cstdint>

namespace play {

enum class PlayExit { kMainMenu, kBackToMenu, kContinueGame, kNextLevel };

// The settled result of the last competition game, kept for the next level.
struct CompetitionResult {
  std::int32_t game_result = 0;
};

}  // namespace play
