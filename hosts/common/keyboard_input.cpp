/*
 * Sorts key events and typed text between the host's shortcuts, an installed handler and a ring
 * buffer of BIOS keystrokes. For a printable key, key() only notes the scan code and text() then
 * stores the character with it, so key() must be called before the text it produces.
 */
#include "hosts/common/keyboard_input.h"

#include <optional>

namespace hosts {
namespace {

bool is_host_shortcut(const KeyEvent& event) {
  return event.usb_usage == usb::kF11 || (event.usb_usage == usb::kEnter && event.alt_held);
}

}  // namespace

machine::KeyboardHandler* KeyboardInput::set_handler(machine::KeyboardHandler* handler) {
  machine::KeyboardHandler* previous = handler_;
  handler_ = handler;
  return previous;
}

KeyOutcome KeyboardInput::key(const KeyEvent& event) {
  if (event.usb_usage < 0 || event.usb_usage > usb::kLast) return KeyOutcome::kNothing;
  // A shortcut's key stays claimed until its release, even if Alt is let go first; otherwise the
  // handler would get a break code without its make.
  if (host_keys_down_[event.usb_usage]) {
    if (!event.pressed) host_keys_down_[event.usb_usage] = false;
    return KeyOutcome::kNothing;
  }
  if (event.pressed && is_host_shortcut(event)) {
    host_keys_down_[event.usb_usage] = true;
    return event.repeat ? KeyOutcome::kNothing : KeyOutcome::kToggleFullscreen;
  }

  std::optional<Set1Key> code = set1_key(event.usb_usage);
  if (!code) return KeyOutcome::kNothing;
  if (handler_ != nullptr) {
    // The game keeps the last make code until its break, so the typematic repeats add nothing.
    if (event.repeat) return KeyOutcome::kNothing;
    deliver(*code, event.pressed);
    return KeyOutcome::kToHandler;
  }
  if (!event.pressed) return KeyOutcome::kNothing;
  // Noted before the keystroke lookup, because a printable key yields no keystroke here and text()
  // needs its scan code.
  typing_scan_code_ = code->make;
  std::optional<std::uint16_t> keystroke = bios_keystroke_of_key(event.usb_usage, event.num_lock);
  if (keystroke && store(*keystroke)) return KeyOutcome::kToBios;
  return KeyOutcome::kNothing;
}

KeyOutcome KeyboardInput::text(std::string_view utf8) {
  if (handler_ != nullptr) return KeyOutcome::kNothing;
  KeyOutcome outcome = KeyOutcome::kNothing;
  // Bytes of multi-byte sequences are all >= 80h and so never taken for ASCII characters.
  for (char byte : utf8) {
    std::optional<std::uint16_t> keystroke = bios_keystroke_of_character(byte, typing_scan_code_);
    if (keystroke && store(*keystroke)) outcome = KeyOutcome::kToBios;
  }
  return outcome;
}

std::uint16_t KeyboardInput::bios_read_key() {
  if (bios_count_ == 0) return 0;
  std::uint16_t keystroke = bios_buffer_[bios_first_];
  bios_first_ = (bios_first_ + 1) % kBiosBufferSize;
  --bios_count_;
  return keystroke;
}

void KeyboardInput::deliver(Set1Key key, bool pressed) {
  // The prefix precedes the break code too: releasing right Ctrl (make 0x1D) sends 0xE0, then
  // 0x9D.
  if (key.extended) handler_->keyboard_interrupt(kSet1Extended);
  handler_->keyboard_interrupt(pressed ? key.make
                                       : static_cast<std::uint8_t>(key.make | kSet1Break));
}

bool KeyboardInput::store(std::uint16_t keystroke) {
  if (bios_count_ == kBiosBufferSize) return false;
  // The first free slot, wrapping at the end: with bios_first_ 13 and 4 stored, 17 % 15 gives slot
  // 2.
  bios_buffer_[(bios_first_ + bios_count_) % kBiosBufferSize] = keystroke;
  ++bios_count_;
  if (keystroke_listener_) keystroke_listener_(keystroke);
  return true;
}

}  // namespace hosts
