// What the page's listeners report, queued in the order it happened and handed to the game only
// from inside a wait, as the window host hands on SDL's events: the pointer as the mouse driver's
// motion counters and buttons, keys to the game's keyboard handler or the BIOS buffer.
#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <variant>

#include "hosts/common/gamepad.h"
#include "hosts/common/key_map.h"
#include "hosts/common/keyboard_input.h"
#include "hosts/common/mouse_driver.h"
#include "hosts/common/view_geometry.h"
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
  // The page's gamepads, by their index in navigator.getGamepads(); the stick takes effect at
  // once, the rest in turn.
  void pad_plugged(int pad) { pads_.plugged(pad); }
  void pad_button(int pad, PadButton button, bool pressed);
  // True when that pushed the sticks out of their rest.
  bool pad_stick(int pad, double x, double y);
  void pad_gone(int pad);
  bool sticks_deflected() const { return pads_.sticks_deflected(); }
  // Moves the pointer by the sticks up to the tick `tick` (since the start); true when it moved.
  bool move_by_sticks(std::uint64_t tick);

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

  machine::KeyboardHandler* set_keyboard_handler(machine::KeyboardHandler* handler);
  KeyboardInput& keyboard() { return keyboard_; }

 private:
  using Event = std::variant<PointerState, PageKey, PadEvent>;
  // True when the game must see this event before the next one is handled.
  bool handle(const PointerState& state);
  bool handle(const PageKey& key);
  bool handle(const PadEvent& event);
  bool type(const PageKey& key);

  std::deque<Event> queue_;
  MouseDriver mouse_{MouseDriver::Motion::kFollowsCursor};
  KeyboardInput keyboard_;
  // What the page has reported as held, queued or not.
  std::bitset<usb::kLast + 1> reported_keys_down_;
  PointerState reported_pointer_;
  bool fullscreen_toggle_ = false;
  Gamepads pads_;
  bool keyboard_hooked_ = false;
  // The tick up to which the sticks have moved the pointer.
  std::optional<std::uint64_t> stick_tick_;
};

}  // namespace hosts::web
