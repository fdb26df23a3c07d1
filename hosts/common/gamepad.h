// A gamepad played as the keyboard and mouse the game already reads. The D-pad presses the
// numeric keypad's direction keys (so the game's own key speed applies), the left stick moves
// the mouse by its deflection, the south button is the mouse button, Back is the S key and
// Start toggles fullscreen. While the game reads typed keys instead (its keyboard handler is
// not installed: the "press a key" prompts and the name field), the east button presses Space,
// the south button Enter, and the D-pad types a name: up and down step the letter being typed
// through A-Z and 0-9, right adds the next letter, left takes one back.
//
// No SDL here: the window host and the web page share it, each turning the actions into its
// own key events and mouse button.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "machine/machine.h"

namespace hosts {

// Named by where they sit on the pad, as the common layouts (and the browser's standard
// mapping) place them.
enum class PadButton : std::uint8_t {
  kSouth,
  kEast,
  kWest,
  kNorth,
  kBack,
  kStart,
  kUp,
  kDown,
  kLeft,
  kRight,
};
inline constexpr std::size_t kPadButtonCount = 10;

// A key of the PC keyboard by its USB usage, with the character it types (0 for none), as the
// hosts' keyboards report keys.
struct PadKey {
  int usb_usage = 0;
  bool pressed = false;
  char character = 0;
  bool operator==(const PadKey&) const = default;
};
// The mouse driver's first button.
struct PadMouseButton {
  bool pressed = false;
  bool operator==(const PadMouseButton&) const = default;
};
struct PadFullscreenToggle {
  bool operator==(const PadFullscreenToggle&) const = default;
};
using PadAction = std::variant<PadKey, PadMouseButton, PadFullscreenToggle>;
using PadActions = std::vector<PadAction>;

// One pad.
class Gamepad {
 public:
  // Stick deflections below this fraction of the full range move nothing: a stick at rest
  // seldom reads exactly 0.
  static constexpr double kDeadZone = 0.25;
  // Half pixels per tick at full deflection: across the screen in about a second and a half.
  static constexpr double kFullSpeed = 24.0;

  // `keyboard_hooked`: the game's keyboard handler is installed, so keys reach it as scan codes
  // (in the menus and in play); otherwise it reads typed keys.
  PadActions button(PadButton button, bool pressed, bool keyboard_hooked);
  // The pad went away: everything it holds goes up.
  PadActions release_all();
  // The game hooked or unhooked its keyboard, or the keyboard typed: the pad's letters are no
  // longer the end of the name.
  void forget_letters() { letters_.clear(); }

  // The left stick, each axis from -1 (left, up) to 1.
  void stick(double x, double y);
  bool stick_deflected() const { return speed_x_ != 0.0 || speed_y_ != 0.0; }
  // The mouse motion of `ticks` ticks at the stick's deflection, in half pixels; fractions are
  // kept for the next call, so a slight deflection still moves slowly.
  machine::MouseMotion stick_motion(std::uint64_t ticks);

 private:
  // What a button's press did, for its release to undo.
  enum class Held : std::uint8_t { kNothing, kMouseButton, kKey };
  struct HeldButton {
    Held held = Held::kNothing;
    int usb_usage = 0;
  };

  PadActions direction_changed();
  PadActions type_step(PadButton button);

  std::array<HeldButton, kPadButtonCount> held_{};
  std::array<bool, 4> dpad_down_{};  // up, down, left, right
  // The keypad key the D-pad holds down for the game's handler (0: none).
  int dpad_key_ = 0;
  // The letters the pad typed at the end of the name, the last one being stepped.
  std::string letters_;
  double speed_x_ = 0.0;
  double speed_y_ = 0.0;
  double carry_x_ = 0.0;
  double carry_y_ = 0.0;
};

// A pad's button as a host queues it for the game, or the pad gone.
struct PadEvent {
  int pad = 0;                      // the host's id for it
  std::optional<PadButton> button;  // none: the pad was unplugged
  bool pressed = false;
};

// The pads a host has, by its ids for them.
class Gamepads {
 public:
  void plugged(int pad) { pads_.try_emplace(pad); }
  bool has(int pad) const { return pads_.contains(pad); }
  bool empty() const { return pads_.empty(); }
  void stick(int pad, double x, double y);
  // The actions of a queued event, once the game is handed it; the going of a pad releases
  // what it holds, and it is forgotten.
  PadActions actions_of(const PadEvent& event, bool keyboard_hooked);
  void forget_letters();

  bool sticks_deflected() const;
  // The sticks' motion over `ticks` ticks, in half pixels.
  machine::MouseMotion stick_motion(std::uint64_t ticks);

 private:
  std::map<int, Gamepad> pads_;
};

}  // namespace hosts
