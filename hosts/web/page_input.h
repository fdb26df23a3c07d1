// What the page's listeners report, queued in the order it happened and handed to the game only
// from inside a wait, as the window host hands on SDL's events: the pointer as the mouse driver's
// motion counters and buttons, keys to the game's keyboard handler or the BIOS buffer.
#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <utility>
#include <variant>

#include "hosts/common/mouse_driver.h"
#include "hosts/sdl/key_map.h"
#include "hosts/sdl/keyboard_input.h"
#include "hosts/sdl/view_geometry.h"
#include "hosts/web/browser_keys.h"
#include "machine/machine.h"

namespace hosts::web {

// A pointer event: where the pointer is on the canvas (in CSS pixels, rounded) and in the
// game's half pixels, and which buttons are down (bit 0 left, bit 1 right, bit 2 middle, as the
// mouse driver counts them). A touch or a pen is the left button.
struct PointerState {
  WindowPoint point;
  HalfPixel position;
  std::uint16_t buttons = 0;
};

class PageInput {
 public:
  void pointer(PointerState state);
  void key(PageKey key);
  // The page lost the focus: the keys and buttons held now will never be seen going up.
  void release_everything();
  // The game put its pointer there without the mouse. A page cannot move the cursor, so the
  // place the cursor was last seen at stands for it: the mouse moves the pointer again once it
  // leaves that place, and motion still queued, from before, is dropped.
  void mouse_placed(HalfPixel position);

  bool pending() const { return !queue_.empty(); }
  // Handles the queued events, stopping after one that the game must see before the next (a
  // button going down or up, a key reaching its handler); true when there was any.
  bool handle_pending();
  // True once after F11 or Alt+Enter.
  bool take_fullscreen_toggle() { return std::exchange(fullscreen_toggle_, false); }

  // The driver's calls, at the game's tick count (ticks since the start).
  machine::MouseMotion read_mouse_motion(std::uint64_t tick) { return mouse_.read_motion(tick); }
  std::uint16_t mouse_buttons(std::uint64_t tick) { return mouse_.read_buttons(tick); }
  void mouse_reset() { mouse_.reset(); }

  sdl::KeyboardInput& keyboard() { return keyboard_; }

 private:
  using Event = std::variant<PointerState, PageKey>;
  // True when the game must see this event before the next one is handled.
  bool handle(const PointerState& state);
  bool handle(const PageKey& key);

  std::deque<Event> queue_;
  MouseDriver mouse_{MouseDriver::Motion::kFollowsCursor};
  sdl::KeyboardInput keyboard_;
  // What the page has reported as held, queued or not.
  std::bitset<sdl::usb::kLast + 1> reported_keys_down_;
  PointerState reported_pointer_;
  bool fullscreen_toggle_ = false;
};

}  // namespace hosts::web
