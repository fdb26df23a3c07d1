// The mouse driver's motion counters, made from the absolute mouse position: the game adds the
// counters to its own half-pixel position, so reporting the difference from the last report
// keeps its pointer exactly under the mouse.
#pragma once

#include <cstdint>
#include <optional>

#include "hosts/sdl/view_geometry.h"
#include "machine/machine.h"

namespace hosts::sdl {

// A point of the window, in the window's own coordinates.
struct WindowPoint {
  int x = 0;
  int y = 0;
  bool operator==(const WindowPoint&) const = default;
};

class MouseTracker {
 public:
  // Where the game's pointer starts, in half pixels.
  static constexpr HalfPixel kGameStart = {machine::kScreenWidth, machine::kScreenHeight};

  // The cursor is at `point` of the window, which maps to `mapped`. The point the last warp put
  // it on still stands for the place warped to, so the motion the warp itself causes (and a
  // click there) moves nothing, however coarsely window points and half pixels match.
  void cursor_at(WindowPoint point, HalfPixel mapped) {
    if (warp_point_ == point) return;
    warp_point_.reset();
    position_ = mapped;
  }

  // The game put its pointer at `position` and the cursor was warped to `point` for it: the
  // position is the game's already, nothing is left to report.
  void warped(HalfPixel position, WindowPoint point) {
    position_ = position;
    reported_ = position;
    warp_point_ = point;
  }

  machine::MouseMotion read_motion() {
    machine::MouseMotion motion{static_cast<std::int16_t>(position_.x - reported_.x),
                                static_cast<std::int16_t>(position_.y - reported_.y)};
    reported_ = position_;
    return motion;
  }

  // Where the mouse is, in half pixels; the counters report how far that is from the last read.
  HalfPixel position() const { return position_; }

  // A driver reset comes with the game's pointer at its start position.
  void reset() { reported_ = kGameStart; }

 private:
  HalfPixel position_ = kGameStart;
  HalfPixel reported_ = kGameStart;
  std::optional<WindowPoint> warp_point_;
};

}  // namespace hosts::sdl
