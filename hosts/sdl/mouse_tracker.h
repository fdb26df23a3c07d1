// The mouse driver's motion counters, made from the absolute mouse position: the game adds the
// counters to its own half-pixel position, so reporting the difference from the last report
// keeps its pointer exactly under the mouse.
#pragma once

#include <cstdint>

#include "hosts/sdl/view_geometry.h"
#include "machine/machine.h"

namespace hosts::sdl {

class MouseTracker {
 public:
  // Where the game's pointer starts, in half pixels.
  static constexpr HalfPixel kGameStart = {machine::kScreenWidth, machine::kScreenHeight};

  void move_to(HalfPixel position) { position_ = position; }
  HalfPixel position() const { return position_; }

  machine::MouseMotion read_motion() {
    machine::MouseMotion motion{static_cast<std::int16_t>(position_.x - reported_.x),
                                static_cast<std::int16_t>(position_.y - reported_.y)};
    reported_ = position_;
    return motion;
  }

  // A driver reset comes with the game's pointer at its start position.
  void reset() { reported_ = kGameStart; }

 private:
  HalfPixel position_ = kGameStart;
  HalfPixel reported_ = kGameStart;
};

}  // namespace hosts::sdl
