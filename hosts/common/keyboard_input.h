// Where a keystroke goes: raw set-1 codes to the game's keyboard handler while one is
// installed, otherwise BIOS keystrokes into the type-ahead buffer; the host's own shortcuts
// (F11, Alt+Enter) reach neither.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "hosts/common/key_map.h"
#include "machine/machine.h"

namespace hosts {

struct KeyEvent {
  int usb_usage = 0;
  bool pressed = false;
  bool repeat = false;  // the system's auto-repeat of a held key
  bool alt_held = false;
  bool num_lock = false;
};

enum class KeyOutcome {
  kNothing,
  kToHandler,  // the game's handler received codes
  kToBios,     // a keystroke entered the BIOS buffer
  kToggleFullscreen,
};

class KeyboardInput {
 public:
  // The BIOS type-ahead buffer holds 15 keystrokes; further ones are dropped.
  static constexpr std::size_t kBiosBufferSize = 15;

  machine::KeyboardHandler* set_handler(machine::KeyboardHandler* handler);

  KeyOutcome key(const KeyEvent& event);
  // Text typed with the user's layout (UTF-8); only ASCII characters become keystrokes.
  KeyOutcome text(std::string_view utf8);

  // Told of each keystroke as it enters the BIOS buffer (a recording writes them).
  void on_keystroke(std::function<void(std::uint16_t)> listener) {
    keystroke_listener_ = std::move(listener);
  }

  bool bios_key_available() const { return bios_count_ > 0; }
  // 0 when the buffer is empty.
  std::uint16_t bios_read_key();

 private:
  void deliver(Set1Key key, bool pressed);
  bool store(std::uint16_t keystroke);

  machine::KeyboardHandler* handler_ = nullptr;
  std::bitset<usb::kLast + 1> host_keys_down_;
  // The scan code that the BIOS pairs with the next typed character.
  std::uint8_t typing_scan_code_ = 0;
  std::array<std::uint16_t, kBiosBufferSize> bios_buffer_{};
  std::size_t bios_first_ = 0;
  std::size_t bios_count_ = 0;
  std::function<void(std::uint16_t)> keystroke_listener_;
};

}  // namespace hosts
