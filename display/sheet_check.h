// What the sheet checks of both back-ends share: the tallest sprite they let pass and how they
// word a problem with one sprite.
#pragma once

#include <string>

#include "machine/machine.h"

namespace display {

// The largest sprite that may be drawn is the whole screen; each format gives its width in its
// own units.
inline constexpr int kMaxSpriteHeight = machine::kScreenHeight;

// "sprite 3 points into the index".
inline std::string sprite_problem(int sprite, const std::string& what) {
  return "sprite " + std::to_string(sprite) + " " + what;
}

}  // namespace display
