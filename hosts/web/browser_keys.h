// Keys as a browser reports them: KeyboardEvent.code names the physical key (the same key
// whatever the layout), KeyboardEvent.key what it types. The codes map onto the USB usages that
// the window host's key map takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/common/keyboard_input.h"

namespace hosts::web {

// The fields of a keydown or keyup event that the game needs.
struct BrowserKey {
  std::string_view code;  // "KeyA", "Numpad5", "ArrowUp"
  std::string_view key;   // "a", "A", "Enter", "End"
  bool pressed = false;
  bool repeat = false;
  bool alt = false;
  bool ctrl = false;
  bool meta = false;
};

// The USB usage (keyboard page 07h) of a key of the 101/102-key PC keyboard.
std::optional<int> usb_usage_of_code(std::string_view code);
// The same for a key event. A phone's on-screen keyboard leaves `code` empty or "Unidentified";
// the key is then the one that types the letter, digit or space of `key`, or that `key` names
// ("Enter", "Backspace", "ArrowUp").
std::optional<int> usb_usage_of_key(const BrowserKey& key);

// A key event for the game, and the text it types (empty for a release, a named key such as
// "Enter", or a shortcut with Ctrl or Meta); usb_usage is 0 for a key the PC keyboard lacks.
struct PageKey {
  KeyEvent event;
  std::string text;
};
PageKey page_key(const BrowserKey& key);

// Whether the page keeps the key from the browser (no scrolling on the arrows or Space, no
// going back on Backspace): every key that reaches the game, except those held with Ctrl or
// Meta, Tab, which moves the focus through the page, and the function keys the browser uses
// itself. F11 stays with the page: it is the game's fullscreen key.
bool page_keeps_key(const BrowserKey& key);

}  // namespace hosts::web
