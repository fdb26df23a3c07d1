// What the play screens share with the shell besides the game state record.
#pragma once

#include <cstdint>

#include "play/random.h"

namespace play {

// Kept for the whole run and never saved.
struct PlayShared {
  // The one generator: each deal seeds it afresh, and a competition level's colours are drawn
  // from where the last deal left it.
  Random random;
  // The settled result of the last competition game, kept for the next level.
  std::int32_t game_result = 0;
};

}  // namespace play
