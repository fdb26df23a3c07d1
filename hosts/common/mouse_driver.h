// The mouse driver as every host gives it to the game: motion counters, which add up the mickeys
// moved since the last read, and the buttons, read as a state.
//
// A press and its release can both come between two reads of the buttons: a poll that moved the
// pointer waits a tick before it reads them, and a modern mouse clicks in a few milliseconds. Such
// a quick press is still reported by the next read of the buttons, but only while the game is
// polling: when that read, or any read of the mouse between, comes more than kQuickClickTicks
// after the read before it, the game was busy elsewhere (a prompt waiting for a key, name entry,
// an animation) and the press, made where it read no button, has no later effect. A button still
// held is down whenever the game reads it, as on the original driver.
#pragma once

#include <cstdint>
#include <optional>

#include "machine/machine.h"

namespace hosts {

// A point of a host's window (or page), in its own coordinates.
struct WindowPoint {
  int x = 0;
  int y = 0;
  bool operator==(const WindowPoint&) const = default;
};

// The game's mouse position in half pixels (0..639, 0..399).
struct HalfPixel {
  int x = 0;
  int y = 0;
  bool operator==(const HalfPixel&) const = default;
};

// The longest gap between two reads of the mouse, in the game's ticks, across which a quick press
// is still reported: the tick a poll waits after moving the pointer.
inline constexpr std::uint64_t kQuickClickTicks = 1;

class MouseDriver {
 public:
  // Where the game's pointer starts, in half pixels.
  static constexpr HalfPixel kGameStart = {machine::kScreenWidth, machine::kScreenHeight};

  // A host with a cursor of its own (a window, a page) reports where it is; one without (a
  // script) reports motion only.
  enum class Motion { kFollowsCursor, kRelative };
  explicit MouseDriver(Motion motion) : motion_(motion) {}

  // --- motion
  // The mouse moved by that many mickeys; unread motion adds up, held within the counters'
  // 16 bits.
  void move_by(int dx, int dy);
  // The cursor is at `point` of the window, which maps to `mapped`. The point the last warp put
  // it on still stands for the place warped to, so the motion the warp itself causes (and a
  // click there) moves nothing, however coarsely window points and half pixels match.
  void cursor_at(WindowPoint point, HalfPixel mapped);
  // The game put its pointer at `position` and the cursor was warped to `point` for it: the
  // position is the game's already, nothing is left to report.
  void warped(HalfPixel position, WindowPoint point);
  // The host moved the cursor to `position` on its own (a gamepad's stick) and, where it can,
  // warped it to `point` for it: the way there is reported as the mouse's motion.
  void moved_to(HalfPixel position, WindowPoint point);
  // Where the cursor is, in half pixels.
  HalfPixel position() const { return position_; }
  bool motion_pending() const { return dx_ != 0 || dy_ != 0; }

  // --- buttons (bit 0 left, bit 1 right, bit 2 middle)
  // The buttons are now `state`; false when that is no change.
  bool set_buttons(std::uint16_t state);
  std::uint16_t buttons() const { return buttons_; }

  // --- the driver's calls, at the game's tick count `tick` (ticks since the start)
  // With the game's pointer at its start position: a driver following a cursor reports the way
  // from there to the cursor at the next read.
  void reset();
  machine::MouseMotion read_motion(std::uint64_t tick);
  std::uint16_t read_buttons(std::uint64_t tick);

 private:
  // Every read of the mouse tells whether the game is still polling.
  void note_read(std::uint64_t tick);

  Motion motion_;
  std::int16_t dx_ = 0;
  std::int16_t dy_ = 0;
  HalfPixel position_ = kGameStart;
  std::optional<WindowPoint> warp_point_;
  std::uint16_t buttons_ = 0;
  // Buttons pressed since the last read of the buttons, whether or not still down.
  std::uint16_t quick_presses_ = 0;
  std::optional<std::uint64_t> last_read_tick_;
};

}  // namespace hosts
