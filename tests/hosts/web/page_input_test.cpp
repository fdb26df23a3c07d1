// The page's events reach the game as the window host hands on SDL's: in order, one that the
// game must see at a time, and a quick click never lost.
#include "hosts/web/page_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace hosts::web {
namespace {

class RecordingHandler : public machine::KeyboardHandler {
 public:
  void keyboard_interrupt(std::uint8_t scan_code) override { codes.push_back(scan_code); }
  std::vector<std::uint8_t> codes;
};

// The pointer at that place of the canvas, which maps to the same half pixel.
PointerState at(int x, int y, std::uint16_t buttons = 0) {
  return {{x, y}, {x, y}, buttons};
}

PageKey key(const char* code, const char* typed, bool pressed) {
  BrowserKey browser_key;
  browser_key.code = code;
  browser_key.key = typed;
  browser_key.pressed = pressed;
  return page_key(browser_key);
}

TEST(PageInput, PointerMotionIsTheDistanceSinceTheLastRead) {
  PageInput input;
  input.mouse_reset();
  input.pointer(at(100, 60, 0));
  input.pointer(at(110, 70, 0));
  EXPECT_TRUE(input.handle_pending());
  machine::MouseMotion first = input.read_mouse_motion(0);
  EXPECT_EQ(first.dx, 110 - 320);
  EXPECT_EQ(first.dy, 70 - 200);
  input.pointer(at(105, 90, 0));
  input.handle_pending();
  machine::MouseMotion second = input.read_mouse_motion(0);
  EXPECT_EQ(second.dx, -5);
  EXPECT_EQ(second.dy, 20);
  EXPECT_FALSE(input.handle_pending());
}

TEST(PageInput, EachButtonChangeIsHandedOnByItselfAndAQuickClickIsStillSeen) {
  PageInput input;
  input.pointer(at(10, 10, 1));
  input.pointer(at(10, 10, 0));
  input.pointer(at(12, 10, 0));
  EXPECT_TRUE(input.handle_pending());
  EXPECT_EQ(input.mouse_buttons(0), 1);
  EXPECT_TRUE(input.handle_pending());
  EXPECT_EQ(input.mouse_buttons(0), 0);
  // A press and its release handed on between two polls: seen down once, then up.
  input.pointer(at(12, 10, 2));
  input.handle_pending();
  input.pointer(at(12, 10, 0));
  input.handle_pending();
  EXPECT_EQ(input.mouse_buttons(0), 2);
  EXPECT_EQ(input.mouse_buttons(0), 0);
  EXPECT_FALSE(input.pending());
}

// A tap handed on while the game read no button (a screen opening, its pauses handing on all
// that waits) is gone when the game next polls: the screen's wait for the release must not take
// it for a button still down and swallow the next tap.
TEST(PageInput, ATapWhileTheGameReadNoButtonHasNoLaterEffect) {
  PageInput input;
  EXPECT_EQ(input.mouse_buttons(100), 0);
  input.pointer(at(40, 40, 1));
  input.pointer(at(40, 40, 0));
  while (input.handle_pending()) {
  }
  EXPECT_EQ(input.mouse_buttons(104), 0);
  // The next tap, however late, is a press and a release of its own.
  input.pointer(at(60, 40, 1));
  input.pointer(at(60, 40, 0));
  EXPECT_TRUE(input.handle_pending());
  EXPECT_EQ(input.mouse_buttons(900), 1);
  EXPECT_TRUE(input.handle_pending());
  EXPECT_EQ(input.mouse_buttons(900), 0);
}

TEST(PageInput, APointerPlacedByTheGameStaysUntilTheMouseLeavesItsPlace) {
  PageInput input;
  input.mouse_reset();
  input.pointer(at(100, 100));
  input.handle_pending();
  input.read_mouse_motion(0);
  input.pointer(at(104, 100));
  // The keys moved the game's pointer to (300, 40) while that motion was still queued.
  input.mouse_placed({300, 40});
  EXPECT_FALSE(input.handle_pending());
  EXPECT_EQ(input.read_mouse_motion(0).dx, 0);
  // A click where the cursor was last seen acts where the pointer is.
  input.pointer(at(104, 100, 1));
  input.handle_pending();
  machine::MouseMotion still = input.read_mouse_motion(0);
  EXPECT_EQ(still.dx, 0);
  EXPECT_EQ(still.dy, 0);
  EXPECT_EQ(input.mouse_buttons(0), 1);
  // Moved, the mouse takes the pointer back under it.
  input.pointer(at(110, 100, 1));
  input.handle_pending();
  machine::MouseMotion back = input.read_mouse_motion(0);
  EXPECT_EQ(back.dx, 110 - 300);
  EXPECT_EQ(back.dy, 100 - 40);
}

TEST(PageInput, AKeyForTheGamesHandlerEndsTheHandingOn) {
  PageInput input;
  RecordingHandler handler;
  input.keyboard().set_handler(&handler);
  input.key(key("Numpad8", "8", true));
  input.key(key("Numpad8", "8", false));
  input.key(key("ArrowLeft", "ArrowLeft", true));
  EXPECT_TRUE(input.handle_pending());
  EXPECT_EQ(handler.codes, (std::vector<std::uint8_t>{0x48}));
  input.handle_pending();
  input.handle_pending();
  EXPECT_EQ(handler.codes, (std::vector<std::uint8_t>{0x48, 0xC8, 0xE0, 0x4B}));
}

TEST(PageInput, TypedCharactersFillTheBiosBufferWithTheirKeysScanCodes) {
  PageInput input;
  input.key(key("KeyA", "A", true));
  input.key(key("KeyA", "A", false));
  input.key(key("Enter", "Enter", true));
  while (input.handle_pending()) {
  }
  EXPECT_EQ(input.keyboard().bios_read_key(), 0x1E41);
  EXPECT_EQ(input.keyboard().bios_read_key(), 0x1C0D);
  EXPECT_FALSE(input.keyboard().bios_key_available());
}

TEST(PageInput, LosingTheFocusReleasesWhatIsHeldEvenIfNotYetHandedOn) {
  PageInput input;
  RecordingHandler handler;
  input.keyboard().set_handler(&handler);
  input.key(key("Numpad6", "6", true));
  input.key(key("KeyS", "s", true));
  input.key(key("KeyS", "s", false));
  EXPECT_EQ(input.mouse_buttons(0), 0);
  input.pointer(at(50, 50, 1));
  input.release_everything();
  while (input.handle_pending()) {
  }
  EXPECT_EQ(handler.codes, (std::vector<std::uint8_t>{0x4D, 0x1F, 0x9F, 0xCD}));
  EXPECT_EQ(input.mouse_buttons(0), 1);
  EXPECT_EQ(input.mouse_buttons(0), 0);
}

TEST(PageInput, FullscreenKeysAskOnceAndNeverReachTheGame) {
  PageInput input;
  RecordingHandler handler;
  input.keyboard().set_handler(&handler);
  input.key(key("F11", "F11", true));
  input.key(key("F11", "F11", false));
  while (input.handle_pending()) {
  }
  EXPECT_TRUE(input.take_fullscreen_toggle());
  EXPECT_FALSE(input.take_fullscreen_toggle());
  EXPECT_TRUE(handler.codes.empty());
}

// A gamepad on the page: its buttons are handed on in turn like keys and the mouse's, as the
// game's handler takes them or as typed keys; the stick moves the pointer tick by tick; a pad
// that goes away lets go of what it held.
TEST(PageInput, AGamepadPlaysAsTheKeypadTheMouseButtonAndTypedKeys) {
  PageInput input;
  RecordingHandler handler;
  input.set_keyboard_handler(&handler);
  input.pad_button(0, PadButton::kRight, true);
  EXPECT_FALSE(input.handle_pending());
  input.pad_plugged(0);
  input.pad_button(0, PadButton::kRight, true);
  input.pad_button(0, PadButton::kSouth, true);
  EXPECT_TRUE(input.handle_pending());
  EXPECT_EQ(handler.codes, std::vector<std::uint8_t>{0x4D});
  EXPECT_EQ(input.mouse_buttons(0), 0);
  EXPECT_TRUE(input.handle_pending());
  EXPECT_EQ(input.mouse_buttons(0), 1);

  input.mouse_reset();
  input.read_mouse_motion(0);
  EXPECT_TRUE(input.pad_stick(0, 0.0, 1.0));
  EXPECT_FALSE(input.pad_stick(0, 0.1, 1.0));
  input.pad_stick(0, 0.0, 1.0);
  EXPECT_FALSE(input.move_by_sticks(10));
  EXPECT_TRUE(input.move_by_sticks(12));
  machine::MouseMotion motion = input.read_mouse_motion(12);
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 48);

  input.pad_gone(0);
  EXPECT_FALSE(input.sticks_deflected());
  input.handle_pending();
  EXPECT_EQ(handler.codes, (std::vector<std::uint8_t>{0x4D, 0xCD}));
  EXPECT_EQ(input.mouse_buttons(13), 0);

  input.set_keyboard_handler(nullptr);
  input.pad_plugged(1);
  for (PadButton button : {PadButton::kEast, PadButton::kUp}) {
    input.pad_button(1, button, true);
    input.pad_button(1, button, false);
  }
  while (input.handle_pending()) {
  }
  std::vector<std::uint16_t> typed;
  while (input.keyboard().bios_key_available()) typed.push_back(input.keyboard().bios_read_key());
  EXPECT_EQ(typed, (std::vector<std::uint16_t>{0x3920, 0x1E41}));
}

}  // namespace
}  // namespace hosts::web
