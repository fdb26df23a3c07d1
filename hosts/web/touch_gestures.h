// A finger on the page as the game's mouse. A tap is a click where the finger landed: the pointer
// goes there, then the button goes down, and up again when the page calls release() a moment
// later, so that the game, which reads the button at its next tick, sees it held. Sliding
// presses nothing: a finger that moves off
// the place it landed on before it lifts is a swipe, not a click, and a button held down by a
// resting finger stays where it went down. On the board being played, a swipe from a tile
// towards a neighbour by at least a third of the way to it is the click that swaps the two.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "hosts/common/mouse_driver.h"
#include "play/shape.h"
#include "play/touch_targets.h"

namespace hosts::web {

// A place on the picture in the game's pixels, with a fraction (0..320, 0..200).
struct GamePoint {
  double x = 0;
  double y = 0;
};

// One thing the game's mouse does: the pointer at `position`, with these buttons down.
struct MouseStep {
  HalfPixel position;
  std::uint16_t buttons = 0;
  bool operator==(const MouseStep&) const = default;
};

class TouchGestures {
 public:
  // How far a finger may wander, in CSS pixels, and still tap.
  static constexpr double kTapSlop = 10.0;
  // The shortest swipe, in CSS pixels, however small the tiles: a finger trembles that much.
  static constexpr double kShortestSwipe = 6.0;

  // A finger lands at `at`. `css_per_pixel` is how large one game pixel is on the screen now;
  // `board` is the shape being played, or null when no board takes swipes.
  void down(GamePoint at, double css_per_pixel, const play::Shape* board);
  void move(GamePoint at);
  // The finger has rested where it landed long enough to hold the button: off the board, the
  // button goes down there and stays down until the finger lifts.
  void held();
  void up();
  // The browser took the finger away (a scroll, a system gesture): a held button goes up.
  void cancel();
  // The button of a click goes up.
  void release();
  // A click's button is down and waits for release().
  bool release_due() const { return click_held_; }

  // The mouse's steps since the last call, in order.
  std::vector<MouseStep> take_steps();

 private:
  // kSliding: moved too far to tap or hold, though on the board it may still swipe.
  enum class Phase { kNone, kResting, kSliding, kPressed, kDone };
  void click_at(HalfPixel position);
  std::optional<HalfPixel> swipe_click(GamePoint to) const;

  Phase phase_ = Phase::kNone;
  bool click_held_ = false;
  HalfPixel click_position_;
  GamePoint start_;
  double css_per_pixel_ = 1.0;
  const play::Shape* board_ = nullptr;
  // The cell the finger landed on, when it is on the board, its middle and its neighbours'.
  int cell_ = play::kNoCell;
  play::PointF middle_;
  std::vector<std::pair<int, play::PointF>> neighbour_middles_;
  std::vector<MouseStep> steps_;
};

// The half pixel under a game point, on the picture.
HalfPixel half_pixel_of(GamePoint point);

}  // namespace hosts::web
