#include "hosts/web/browser_keys.h"

#include <algorithm>
#include <iterator>

#include "hosts/common/key_map.h"

namespace hosts::web {
namespace {

struct CodeUsage {
  std::string_view code;
  int usage;
};

// KeyboardEvent.code values of the 101/102-key PC keyboard and their USB usages.
constexpr CodeUsage kCodeUsages[] = {
    {"KeyA", 0x04},
    {"KeyB", 0x05},
    {"KeyC", 0x06},
    {"KeyD", 0x07},
    {"KeyE", 0x08},
    {"KeyF", 0x09},
    {"KeyG", 0x0A},
    {"KeyH", 0x0B},
    {"KeyI", 0x0C},
    {"KeyJ", 0x0D},
    {"KeyK", 0x0E},
    {"KeyL", 0x0F},
    {"KeyM", 0x10},
    {"KeyN", 0x11},
    {"KeyO", 0x12},
    {"KeyP", 0x13},
    {"KeyQ", 0x14},
    {"KeyR", 0x15},
    {"KeyS", 0x16},
    {"KeyT", 0x17},
    {"KeyU", 0x18},
    {"KeyV", 0x19},
    {"KeyW", 0x1A},
    {"KeyX", 0x1B},
    {"KeyY", 0x1C},
    {"KeyZ", 0x1D},
    {"Digit1", 0x1E},
    {"Digit2", 0x1F},
    {"Digit3", 0x20},
    {"Digit4", 0x21},
    {"Digit5", 0x22},
    {"Digit6", 0x23},
    {"Digit7", 0x24},
    {"Digit8", 0x25},
    {"Digit9", 0x26},
    {"Digit0", 0x27},
    {"Enter", 0x28},
    {"Escape", 0x29},
    {"Backspace", 0x2A},
    {"Tab", 0x2B},
    {"Space", 0x2C},
    {"Minus", 0x2D},
    {"Equal", 0x2E},
    {"BracketLeft", 0x2F},
    {"BracketRight", 0x30},
    {"Backslash", 0x31},
    {"IntlHash", 0x32},
    {"Semicolon", 0x33},
    {"Quote", 0x34},
    {"Backquote", 0x35},
    {"Comma", 0x36},
    {"Period", 0x37},
    {"Slash", 0x38},
    {"CapsLock", 0x39},
    {"F1", 0x3A},
    {"F2", 0x3B},
    {"F3", 0x3C},
    {"F4", 0x3D},
    {"F5", 0x3E},
    {"F6", 0x3F},
    {"F7", 0x40},
    {"F8", 0x41},
    {"F9", 0x42},
    {"F10", 0x43},
    {"F11", 0x44},
    {"F12", 0x45},
    {"PrintScreen", 0x46},
    {"ScrollLock", 0x47},
    {"Pause", 0x48},
    {"Insert", 0x49},
    {"Home", 0x4A},
    {"PageUp", 0x4B},
    {"Delete", 0x4C},
    {"End", 0x4D},
    {"PageDown", 0x4E},
    {"ArrowRight", 0x4F},
    {"ArrowLeft", 0x50},
    {"ArrowDown", 0x51},
    {"ArrowUp", 0x52},
    {"NumLock", 0x53},
    {"NumpadDivide", 0x54},
    {"NumpadMultiply", 0x55},
    {"NumpadSubtract", 0x56},
    {"NumpadAdd", 0x57},
    {"NumpadEnter", 0x58},
    {"Numpad1", 0x59},
    {"Numpad2", 0x5A},
    {"Numpad3", 0x5B},
    {"Numpad4", 0x5C},
    {"Numpad5", 0x5D},
    {"Numpad6", 0x5E},
    {"Numpad7", 0x5F},
    {"Numpad8", 0x60},
    {"Numpad9", 0x61},
    {"Numpad0", 0x62},
    {"NumpadDecimal", 0x63},
    {"IntlBackslash", 0x64},
    {"ControlLeft", 0xE0},
    {"ShiftLeft", 0xE1},
    {"AltLeft", 0xE2},
    {"ControlRight", 0xE4},
    {"ShiftRight", 0xE5},
    {"AltRight", 0xE6},
};

constexpr int kTabUsage = 0x2B;

// The number of characters in UTF-8 text (continuation bytes are 10xxxxxx).
std::size_t code_points(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

std::optional<int> usb_usage_of_code(std::string_view code) {
  const CodeUsage* it = std::find_if(std::begin(kCodeUsages), std::end(kCodeUsages),
                                     [&](const CodeUsage& entry) { return entry.code == code; });
  if (it == std::end(kCodeUsages)) return std::nullopt;
  return it->usage;
}

std::optional<int> usb_usage_of_key(const BrowserKey& key) {
  if (!key.code.empty() && key.code != "Unidentified") return usb_usage_of_code(key.code);
  if (key.key.size() == 1) {
    char c = key.key[0];
    if (c >= 'a' && c <= 'z') return 0x04 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 0x04 + (c - 'A');
    if (c >= '1' && c <= '9') return 0x1E + (c - '1');
    if (c == '0') return 0x27;
    if (c == ' ') return 0x2C;
    return std::nullopt;
  }
  // The named keys are named as their codes are.
  return usb_usage_of_code(key.key);
}

PageKey page_key(const BrowserKey& key) {
  PageKey out;
  out.event.usb_usage = usb_usage_of_key(key).value_or(0);
  out.event.pressed = key.pressed;
  out.event.repeat = key.repeat;
  out.event.alt_held = key.alt;
  // The browser does not say whether NumLock is on, but a keypad digit then types its digit.
  bool keypad = out.event.usb_usage >= usb::kKeypad1 && out.event.usb_usage <= usb::kKeypadPeriod;
  out.event.num_lock = keypad && code_points(key.key) == 1;
  // AltGr comes as Ctrl and Alt together and types characters; Ctrl alone or Meta is a shortcut.
  bool shortcut = key.meta || (key.ctrl && !key.alt);
  if (key.pressed && !shortcut && code_points(key.key) == 1) out.text = std::string(key.key);
  return out;
}

bool page_keeps_key(const BrowserKey& key) {
  std::optional<int> usage = usb_usage_of_key(key);
  if (!usage || key.ctrl || key.meta || *usage == kTabUsage) return false;
  bool function_key = (*usage >= usb::kF1 && *usage <= usb::kF10) || *usage == usb::kF12;
  return !function_key;
}

}  // namespace hosts::web
