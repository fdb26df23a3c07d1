/*
 * Gathers motion and button changes from the host until the game reads them. Each read empties
 * what it returns, except for buttons still held, and also updates the tick that decides whether a
 * quick press still counts.
 */
#include "hosts/common/mouse_driver.h"

#include <algorithm>
#include <utility>

namespace hosts {
namespace {

std::int16_t saturated(int value) {
  return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

}  // namespace

void MouseDriver::move_by(int dx, int dy) {
  dx_ = saturated(dx_ + dx);
  dy_ = saturated(dy_ + dy);
}

void MouseDriver::cursor_at(WindowPoint point, HalfPixel mapped) {
  if (warp_point_ == point) return;
  // Once the cursor has left the warp point, coming back to it counts as ordinary motion.
  warp_point_.reset();
  move_by(mapped.x - position_.x, mapped.y - position_.y);
  position_ = mapped;
}

void MouseDriver::warped(HalfPixel position, WindowPoint point) {
  position_ = position;
  dx_ = 0;
  dy_ = 0;
  warp_point_ = point;
}

void MouseDriver::moved_to(HalfPixel position, WindowPoint point) {
  move_by(position.x - position_.x, position.y - position_.y);
  position_ = position;
  warp_point_ = point;
}

bool MouseDriver::set_buttons(std::uint16_t state) {
  if (state == buttons_) return false;
  // Only newly pressed bits are added: going from 1 to 3 adds 2.
  quick_presses_ |= static_cast<std::uint16_t>(state & ~buttons_);
  buttons_ = state;
  return true;
}

void MouseDriver::reset() {
  if (motion_ != Motion::kFollowsCursor) return;
  dx_ = saturated(position_.x - kGameStart.x);
  dy_ = saturated(position_.y - kGameStart.y);
}

machine::MouseMotion MouseDriver::read_motion(std::uint64_t tick) {
  note_read(tick);
  return {std::exchange(dx_, 0), std::exchange(dy_, 0)};
}

std::uint16_t MouseDriver::read_buttons(std::uint64_t tick) {
  note_read(tick);
  return buttons_ | std::exchange(quick_presses_, 0);
}

void MouseDriver::note_read(std::uint64_t tick) {
  // This must run before read_buttons takes quick_presses_, or a stale press would still be
  // reported.
  if (!last_read_tick_ || tick - *last_read_tick_ > kQuickClickTicks) quick_presses_ = 0;
  last_read_tick_ = tick;
}

}  // namespace hosts
