// Physical keys to what a PC keyboard sends. Keys are named by their USB HID usage (keyboard
// page 07h), the numbering SDL's scancodes use, so the layout and NumLock never change the code.
#pragma once

#include <cstdint>
#include <optional>

namespace hosts {

namespace usb {
inline constexpr int kA = 0x04;
inline constexpr int kS = 0x16;
inline constexpr int k1 = 0x1E;
inline constexpr int kEnter = 0x28;
inline constexpr int kEscape = 0x29;
inline constexpr int kBackspace = 0x2A;
inline constexpr int kTab = 0x2B;
inline constexpr int kSpace = 0x2C;
inline constexpr int kF1 = 0x3A;
inline constexpr int kF10 = 0x43;
inline constexpr int kF11 = 0x44;
inline constexpr int kF12 = 0x45;
inline constexpr int kInsert = 0x49;
inline constexpr int kUp = 0x52;
inline constexpr int kKeypadEnter = 0x58;
inline constexpr int kKeypad1 = 0x59;
inline constexpr int kKeypad5 = 0x5D;
inline constexpr int kKeypad8 = 0x60;
inline constexpr int kKeypadPeriod = 0x63;
inline constexpr int kLeftAlt = 0xE2;
inline constexpr int kLast = 0xE7;
}  // namespace usb

// A key's set-1 make code; extended keys (the grey cursor block, right Ctrl and Alt, keypad
// Enter and divide) send E0h before their make and break codes.
struct Set1Key {
  std::uint8_t make = 0;
  bool extended = false;
};

inline constexpr std::uint8_t kSet1Extended = 0xE0;
inline constexpr std::uint8_t kSet1Break = 0x80;

// Keys without a code on the keyboards of the game's time (the system keys, media keys) have none.
std::optional<Set1Key> set1_key(int usb_usage);

// The BIOS keystroke of a key that types no character (Enter, Backspace, Escape, Tab, function
// and cursor keys): scan code in the high byte, character code in the low byte. Printable
// characters arrive as text from the user's layout instead, so those keys give nothing here.
std::optional<std::uint16_t> bios_keystroke_of_key(int usb_usage, bool num_lock);

// The BIOS keystroke of a typed character, with the scan code of the key that typed it; only
// ASCII characters have one.
std::optional<std::uint16_t> bios_keystroke_of_character(char character, std::uint8_t scan_code);

}  // namespace hosts
