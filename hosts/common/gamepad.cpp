/*
 * Turns controller input into the keys, mouse button presses, mouse motion and fullscreen toggles
 * of a player at a keyboard and mouse. The meaning of a button depends on keyboard_hooked: with it
 * the D-pad holds numeric keypad keys, without it the D-pad types a name letter by letter. Each
 * pad remembers what its presses sent, so that releases match them even when the mode has changed
 * in between. The stick works apart from this: stick stores a speed, which stick_motion turns into
 * whole mouse steps for the ticks passed. Gamepads passes events to the pad they name and adds up
 * the pads' motion.
 */
#include "hosts/common/gamepad.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "hosts/common/key_map.h"

namespace hosts {
namespace {

// The order the D-pad steps a letter through; a name holds digits and letters.
constexpr std::string_view kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

int usage_of_character(char character) {
  if (character >= 'A' && character <= 'Z') return usb::kA + (character - 'A');
  // The digit row runs 1 to 9, then 0.
  if (character == '0') return usb::k1 + 9;
  return usb::k1 + (character - '1');
}

// The numeric keypad's direction keys by the D-pad's vertical and horizontal direction: its
// rows from the top are 7 8 9, 4 5 6, 1 2 3, and keypad 1 is the first of the nine usages.
int keypad_usage(int dy, int dx) {
  // Without this check the centre would come out as keypad 5.
  if (dx == 0 && dy == 0) return 0;
  // Up and left (dy -1, dx -1) give 2 * 3 - 1 + 2 = 7; straight down (dy 1, dx 0) gives 2.
  int digit = (1 - dy) * 3 + dx + 2;
  return usb::kKeypad1 + digit - 1;
}

void tap(PadActions& actions, int usage, char character = 0) {
  actions.emplace_back(PadKey{usage, true, character});
  actions.emplace_back(PadKey{usage, false, 0});
}

std::size_t index_of(PadButton button) {
  return static_cast<std::size_t>(button);
}

}  // namespace

PadActions Gamepad::button(PadButton button, bool pressed, bool keyboard_hooked) {
  PadActions actions;
  switch (button) {
    case PadButton::kUp:
    case PadButton::kDown:
    case PadButton::kLeft:
    case PadButton::kRight: {
      // direction_changed reads dpad_down_ as up, down, left, right, so the enumerators must keep
      // that order.
      std::size_t direction = index_of(button) - index_of(PadButton::kUp);
      if (dpad_down_[direction] == pressed) return actions;
      dpad_down_[direction] = pressed;
      if (keyboard_hooked) return direction_changed();
      // A direction the game's handler was given goes up even after the game unhooked it.
      if (dpad_key_ != 0) actions.emplace_back(PadKey{std::exchange(dpad_key_, 0), false, 0});
      if (!pressed) return actions;
      PadActions typed = type_step(button);
      actions.insert(actions.end(), typed.begin(), typed.end());
      return actions;
    }
    case PadButton::kStart:
      if (pressed) actions.emplace_back(PadFullscreenToggle{});
      return actions;
    default:
      break;
  }
  // What the press sent is kept here, and the release goes by it alone: a mouse button pressed
  // while the keyboard was hooked is let go as one after the unhooking too.
  HeldButton& held = held_[index_of(button)];
  if (!pressed) {
    if (held.held == Held::kMouseButton) actions.emplace_back(PadMouseButton{false});
    if (held.held == Held::kKey) actions.emplace_back(PadKey{held.usb_usage, false, 0});
    held = {};
    return actions;
  }
  // A repeated press sends nothing while the first one is still held.
  if (held.held != Held::kNothing) return actions;
  int usage = 0;
  if (button == PadButton::kSouth) {
    if (keyboard_hooked) {
      held.held = Held::kMouseButton;
      actions.emplace_back(PadMouseButton{true});
      return actions;
    }
    usage = usb::kEnter;
  } else if (button == PadButton::kEast && !keyboard_hooked) {
    usage = usb::kSpace;
  } else if (button == PadButton::kBack && keyboard_hooked) {
    usage = usb::kS;
  }
  if (usage != 0) {
    held = {Held::kKey, usage};
    actions.emplace_back(PadKey{usage, true, usage == usb::kSpace ? ' ' : '\0'});
  }
  return actions;
}

PadActions Gamepad::release_all() {
  PadActions actions;
  for (std::size_t i = 0; i < kPadButtonCount; ++i) {
    // Passing false for the hook makes a held direction key simply go up. With true, letting go of
    // one of two held directions would press the key of the other.
    PadActions released = button(static_cast<PadButton>(i), false, false);
    actions.insert(actions.end(), released.begin(), released.end());
  }
  stick(0.0, 0.0);
  return actions;
}

PadActions Gamepad::direction_changed() {
  PadActions actions;
  // Opposite directions held together cancel out, and count as none if nothing else is held.
  int dy = static_cast<int>(dpad_down_[1]) - static_cast<int>(dpad_down_[0]);
  int dx = static_cast<int>(dpad_down_[3]) - static_cast<int>(dpad_down_[2]);
  int usage = keypad_usage(dy, dx);
  if (usage == dpad_key_) return actions;
  // A new direction is pressed over the old one, as a player rolls from one key to the next:
  // the game takes the last code and its speed goes on. Only letting go stops it.
  if (usage != 0) {
    actions.emplace_back(PadKey{usage, true, 0});
  } else {
    actions.emplace_back(PadKey{dpad_key_, false, 0});
  }
  dpad_key_ = usage;
  return actions;
}

PadActions Gamepad::type_step(PadButton button) {
  PadActions actions;
  if (button == PadButton::kLeft) {
    tap(actions, usb::kBackspace);
    if (!letters_.empty()) letters_.pop_back();
    return actions;
  }
  // With no letter to step from, Up and Right start at A and Down at 9. Right adds an A after a
  // letter too.
  if (button == PadButton::kRight || letters_.empty()) {
    char first = button == PadButton::kDown ? kNameCharacters.back() : kNameCharacters.front();
    letters_.push_back(first);
    tap(actions, usage_of_character(first), first);
    return actions;
  }
  std::size_t size = kNameCharacters.size();
  std::size_t at = kNameCharacters.find(letters_.back());
  // The steps wrap around: Up from 9 (index 35) gives 36 % 36 = 0, the A. Adding size before
  // taking 1 away keeps the unsigned index from going below zero on the way down from A.
  std::size_t next = button == PadButton::kUp ? (at + 1) % size : (at + size - 1) % size;
  letters_.back() = kNameCharacters[next];
  // The old letter must be erased before the new one is typed in its place.
  tap(actions, usb::kBackspace);
  tap(actions, usage_of_character(letters_.back()), letters_.back());
  return actions;
}

void Gamepad::stick(double x, double y) {
  double length = std::hypot(x, y);
  if (length <= kDeadZone) {
    // The carried fractions go too, so that an old remainder does not add to the next push of the
    // stick.
    speed_x_ = speed_y_ = carry_x_ = carry_y_ = 0.0;
    return;
  }
  // Squared past the dead zone: fine steps near it, full speed at the rim.
  double beyond = std::min((length - kDeadZone) / (1.0 - kDeadZone), 1.0);
  // Halfway from the dead zone to the rim gives a quarter of the full speed.
  double speed = kFullSpeed * beyond * beyond;
  speed_x_ = speed * x / length;
  speed_y_ = speed * y / length;
}

machine::MouseMotion Gamepad::stick_motion(std::uint64_t ticks) {
  auto step = [ticks](double speed, double& carry) {
    double moved = carry + speed * static_cast<double>(ticks);
    double whole = std::clamp(std::trunc(moved), -32767.0, 32767.0);
    // The part not sent waits for the next call: at 0.4 a tick, calls of one tick give 0, 0, then
    // 1 with 0.2 carried. Motion cut off by the clamp is carried in the same way.
    carry = moved - whole;
    return static_cast<std::int16_t>(whole);
  };
  return {step(speed_x_, carry_x_), step(speed_y_, carry_y_)};
}

void Gamepads::stick(int pad, double x, double y) {
  auto found = pads_.find(pad);
  if (found != pads_.end()) found->second.stick(x, y);
}

PadActions Gamepads::actions_of(const PadEvent& event, bool keyboard_hooked) {
  auto pad = pads_.find(event.pad);
  if (pad == pads_.end()) return {};
  if (event.button) return pad->second.button(*event.button, event.pressed, keyboard_hooked);
  // An event without a button takes the pad away: its held keys and mouse button are let go first,
  // as its record of them is erased with it.
  PadActions released = pad->second.release_all();
  pads_.erase(pad);
  return released;
}

void Gamepads::forget_letters() {
  for (auto& [id, pad] : pads_) pad.forget_letters();
}

bool Gamepads::sticks_deflected() const {
  return std::any_of(pads_.begin(), pads_.end(),
                     [](const auto& pad) { return pad.second.stick_deflected(); });
}

machine::MouseMotion Gamepads::stick_motion(std::uint64_t ticks) {
  // Summed as int, since two pads together can exceed 16 bits; the total is clamped only at the
  // end.
  int dx = 0;
  int dy = 0;
  for (auto& [id, pad] : pads_) {
    machine::MouseMotion motion = pad.stick_motion(ticks);
    dx += motion.dx;
    dy += motion.dy;
  }
  return {static_cast<std::int16_t>(std::clamp(dx, -32768, 32767)),
          static_cast<std::int16_t>(std::clamp(dy, -32768, 32767))};
}

}  // namespace hosts
