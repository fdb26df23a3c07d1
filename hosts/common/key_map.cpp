/*
 * Turns a key, named by its USB usage, into the raw set-1 code a keyboard sends or the 16-bit
 * keystroke the BIOS hands out. A list of keys is spread at compile time into a table indexed by
 * usage, which set1_key reads. bios_keystroke_of_key asks set1_key first, so a key missing from
 * the list has no keystroke either. Printable characters take their own path through
 * bios_keystroke_of_character, which needs no table.
 */
#include "hosts/common/key_map.h"

#include <array>

namespace hosts {
namespace {

// One key of the list. A make of 0 marks a usage without an entry, so no listed key may have 0 as
// its make code.
struct UsageCode {
  int usage;
  std::uint8_t make;
  bool extended;
};

// The keys of the 101/102-key PC keyboard, by USB usage.
constexpr UsageCode kSet1Codes[] = {
    {0x04, 0x1E, false}, {0x05, 0x30, false}, {0x06, 0x2E, false}, {0x07, 0x20, false},  // A-D
    {0x08, 0x12, false}, {0x09, 0x21, false}, {0x0A, 0x22, false}, {0x0B, 0x23, false},  // E-H
    {0x0C, 0x17, false}, {0x0D, 0x24, false}, {0x0E, 0x25, false}, {0x0F, 0x26, false},  // I-L
    {0x10, 0x32, false}, {0x11, 0x31, false}, {0x12, 0x18, false}, {0x13, 0x19, false},  // M-P
    {0x14, 0x10, false}, {0x15, 0x13, false}, {0x16, 0x1F, false}, {0x17, 0x14, false},  // Q-T
    {0x18, 0x16, false}, {0x19, 0x2F, false}, {0x1A, 0x11, false}, {0x1B, 0x2D, false},  // U-X
    {0x1C, 0x15, false}, {0x1D, 0x2C, false},                                            // Y Z
    {0x1E, 0x02, false}, {0x1F, 0x03, false}, {0x20, 0x04, false}, {0x21, 0x05, false},  // 1-4
    {0x22, 0x06, false}, {0x23, 0x07, false}, {0x24, 0x08, false}, {0x25, 0x09, false},  // 5-8
    {0x26, 0x0A, false}, {0x27, 0x0B, false},                                            // 9 0
    {0x28, 0x1C, false},                                                                 // Enter
    {0x29, 0x01, false},                                                                 // Escape
    {0x2A, 0x0E, false},  // Backspace
    {0x2B, 0x0F, false},  // Tab
    {0x2C, 0x39, false},  // space
    {0x2D, 0x0C, false},  // - _
    {0x2E, 0x0D, false},  // = +
    {0x2F, 0x1A, false},  // [ {
    {0x30, 0x1B, false},  // ] }
    {0x31, 0x2B, false},  // backslash
    {0x32, 0x2B, false},  // the key beside Enter on 102-key keyboards
    {0x33, 0x27, false},  // ; :
    {0x34, 0x28, false},  // ' "
    {0x35, 0x29, false},  // ` ~
    {0x36, 0x33, false},  // , <
    {0x37, 0x34, false},  // . >
    {0x38, 0x35, false},  // / ?
    {0x39, 0x3A, false},  // Caps Lock
    {0x3A, 0x3B, false}, {0x3B, 0x3C, false}, {0x3C, 0x3D, false}, {0x3D, 0x3E, false},  // F1-F4
    {0x3E, 0x3F, false}, {0x3F, 0x40, false}, {0x40, 0x41, false}, {0x41, 0x42, false},  // F5-F8
    {0x42, 0x43, false}, {0x43, 0x44, false}, {0x44, 0x57, false}, {0x45, 0x58, false},  // F9-F12
    {0x47, 0x46, false},                                            // Scroll Lock
    {0x49, 0x52, true},                                             // Insert
    {0x4A, 0x47, true},                                             // Home
    {0x4B, 0x49, true},                                             // Page Up
    {0x4C, 0x53, true},                                             // Delete
    {0x4D, 0x4F, true},                                             // End
    {0x4E, 0x51, true},                                             // Page Down
    {0x4F, 0x4D, true},                                             // right
    {0x50, 0x4B, true},                                             // left
    {0x51, 0x50, true},                                             // down
    {0x52, 0x48, true},                                             // up
    {0x53, 0x45, false},                                            // Num Lock
    {0x54, 0x35, true},                                             // keypad /
    {0x55, 0x37, false},                                            // keypad *
    {0x56, 0x4A, false},                                            // keypad -
    {0x57, 0x4E, false},                                            // keypad +
    {0x58, 0x1C, true},                                             // keypad Enter
    {0x59, 0x4F, false}, {0x5A, 0x50, false}, {0x5B, 0x51, false},  // keypad 1 2 3
    {0x5C, 0x4B, false}, {0x5D, 0x4C, false}, {0x5E, 0x4D, false},  // keypad 4 5 6
    {0x5F, 0x47, false}, {0x60, 0x48, false}, {0x61, 0x49, false},  // keypad 7 8 9
    {0x62, 0x52, false},                                            // keypad 0
    {0x63, 0x53, false},                                            // keypad .
    {0x64, 0x56, false},  // the extra key left of Z on 102-key keyboards
    {0xE0, 0x1D, false},  // left Ctrl
    {0xE1, 0x2A, false},  // left Shift
    {0xE2, 0x38, false},  // left Alt
    {0xE4, 0x1D, true},   // right Ctrl
    {0xE5, 0x36, false},  // right Shift
    {0xE6, 0x38, true},   // right Alt
};

// Gives each usage from 0 to kLast its own slot, so that a lookup is a single index. Slots without
// an entry stay zeroed by the {} initialiser, and if a usage were listed twice, the later entry
// would win.
constexpr std::array<UsageCode, usb::kLast + 1> make_set1_table() {
  std::array<UsageCode, usb::kLast + 1> table{};
  // A listed usage above kLast would index past the array; since kSet1Table is a constant
  // expression, that stops the build.
  for (const UsageCode& code : kSet1Codes) table[code.usage] = code;
  return table;
}

constexpr std::array<UsageCode, usb::kLast + 1> kSet1Table = make_set1_table();

// Scan code 0x1C and character 0x0D give 0x1C0D. The shift is done in int, so no high bits are
// lost before the cast.
std::uint16_t keystroke(std::uint8_t scan_code, std::uint8_t character) {
  return static_cast<std::uint16_t>(scan_code << 8 | character);
}

}  // namespace

std::optional<Set1Key> set1_key(int usb_usage) {
  if (usb_usage < 0 || usb_usage > usb::kLast) return std::nullopt;
  const UsageCode& code = kSet1Table[usb_usage];
  // Usages such as 0x46 are within the range but have no entry in the list.
  if (code.make == 0) return std::nullopt;
  return Set1Key{code.make, code.extended};
}

std::optional<std::uint16_t> bios_keystroke_of_key(int usb_usage, bool num_lock) {
  std::optional<Set1Key> key = set1_key(usb_usage);
  if (!key) return std::nullopt;
  switch (usb_usage) {
    case usb::kEnter:
    case usb::kKeypadEnter:
      return keystroke(0x1C, 0x0D);
    case usb::kBackspace:
      return keystroke(0x0E, 0x08);
    case usb::kEscape:
      return keystroke(0x01, 0x1B);
    case usb::kTab:
      return keystroke(0x0F, 0x09);
    // The table's make code for F12 is 0x58, but its keystroke carries 0x86, so key->make can't be
    // used here.
    case usb::kF12:
      return keystroke(0x86, 0);
    default:
      break;
  }
  // The range ends at F10, so F11 falls through to the end and has no keystroke. F1, with make
  // 0x3B, gives 0x3B00.
  if (usb_usage >= usb::kF1 && usb_usage <= usb::kF10) return keystroke(key->make, 0);
  // A low byte of 0 stands for no character: Delete, with make 0x53, gives 0x5300.
  if (key->extended && usb_usage >= usb::kInsert && usb_usage <= usb::kUp) {
    return keystroke(key->make, 0);
  }
  // Without NumLock the keypad is the cursor block (keypad 5 then types nothing).
  bool keypad_cursor = usb_usage >= usb::kKeypad1 && usb_usage <= usb::kKeypadPeriod;
  // Keypad 1 shares make 0x4F with End, so without NumLock both give 0x4F00. With NumLock on, the
  // keypad's digits get nothing here and are left to arrive as text.
  if (keypad_cursor && !num_lock && usb_usage != usb::kKeypad5) return keystroke(key->make, 0);
  return std::nullopt;
}

// Bytes of 80h and more are refused whether char is signed (they are negative, below 0x20) or
// unsigned (above 0x7E). With scan code 0x1E, 'a' (0x61) becomes 0x1E61.
std::optional<std::uint16_t> bios_keystroke_of_character(char character, std::uint8_t scan_code) {
  if (character < 0x20 || character > 0x7E) return std::nullopt;
  return keystroke(scan_code, static_cast<std::uint8_t>(character));
}

}  // namespace hosts
