// The colour-acceptance rule that every board's deal and the reserve's deal share.
#pragma once

#include <cstdint>

#include "play/game_state.h"
#include "play/options.h"

namespace play {

inline bool colour_enabled(const GameState& state, int colour) {
  return state.option(opt_colour(colour));
}

// The first colour from `colour` on, in the order 1, 2, ..., 6, 1, that is enabled and that
// `allowed` accepts. Trying all six at most keeps a board with too few colours from hanging
// the deal; the shell never deals one, and the drawn colour is kept then.
template <typename Allowed>
std::uint8_t accept_colour(const GameState& state, int colour, Allowed allowed) {
  for (int tried = 0; tried < 6; ++tried) {
    if (colour_enabled(state, colour) && allowed(colour)) return static_cast<std::uint8_t>(colour);
    colour = colour % 6 + 1;
  }
  return static_cast<std::uint8_t>(colour);
}

}  // namespace play
