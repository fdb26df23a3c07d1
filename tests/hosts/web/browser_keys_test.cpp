// A browser's keys reach the game as the PC keyboard's codes, whatever the layout.
#include "hosts/web/browser_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "hosts/common/key_map.h"

namespace hosts::web {
namespace {

struct CodeCase {
  const char* code;
  std::uint8_t make;
  bool extended;
};

class BrowserCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(BrowserCodes, KeyboardEventCodeGivesThePcCode) {
  const CodeCase& c = GetParam();
  std::optional<int> usage = usb_usage_of_code(c.code);
  ASSERT_TRUE(usage.has_value()) << c.code;
  std::optional<Set1Key> key = set1_key(*usage);
  ASSERT_TRUE(key.has_value()) << c.code;
  EXPECT_EQ(key->make, c.make) << c.code;
  EXPECT_EQ(key->extended, c.extended) << c.code;
}

INSTANTIATE_TEST_SUITE_P(Keys, BrowserCodes,
                         ::testing::Values(
                             // The keypad moves the pointer, 5 is the button, S the sound.
                             CodeCase{"Numpad7", 0x47, false}, CodeCase{"Numpad8", 0x48, false},
                             CodeCase{"Numpad9", 0x49, false}, CodeCase{"Numpad4", 0x4B, false},
                             CodeCase{"Numpad5", 0x4C, false}, CodeCase{"Numpad6", 0x4D, false},
                             CodeCase{"Numpad1", 0x4F, false}, CodeCase{"Numpad2", 0x50, false},
                             CodeCase{"Numpad3", 0x51, false}, CodeCase{"Numpad0", 0x52, false},
                             CodeCase{"NumpadDecimal", 0x53, false},
                             CodeCase{"NumpadEnter", 0x1C, true}, CodeCase{"ArrowUp", 0x48, true},
                             CodeCase{"ArrowDown", 0x50, true}, CodeCase{"ArrowLeft", 0x4B, true},
                             CodeCase{"ArrowRight", 0x4D, true}, CodeCase{"KeyS", 0x1F, false},
                             CodeCase{"KeyA", 0x1E, false}, CodeCase{"KeyQ", 0x10, false},
                             CodeCase{"KeyM", 0x32, false}, CodeCase{"KeyZ", 0x2C, false},
                             CodeCase{"Digit1", 0x02, false}, CodeCase{"Digit0", 0x0B, false},
                             CodeCase{"Minus", 0x0C, false}, CodeCase{"Period", 0x34, false},
                             CodeCase{"Enter", 0x1C, false}, CodeCase{"Backspace", 0x0E, false},
                             CodeCase{"Escape", 0x01, false}, CodeCase{"Space", 0x39, false},
                             CodeCase{"F1", 0x3B, false}, CodeCase{"F12", 0x58, false},
                             CodeCase{"IntlBackslash", 0x56, false},
                             CodeCase{"ControlRight", 0x1D, true}, CodeCase{"AltRight", 0x38, true},
                             CodeCase{"ShiftLeft", 0x2A, false}));

TEST(BrowserCodes, KeysThePcKeyboardLacksHaveNoUsage) {
  for (const char* code : {"", "MetaLeft", "ContextMenu", "AudioVolumeUp", "keya", "KeyA "}) {
    EXPECT_FALSE(usb_usage_of_code(code).has_value()) << code;
  }
}

struct SoftKeyCase {
  BrowserKey key;
  std::optional<int> usage;
};

class SoftKeyboard : public ::testing::TestWithParam<SoftKeyCase> {};

TEST_P(SoftKeyboard, AKeyWithoutACodeIsTheKeyThatTypesIt) {
  const SoftKeyCase& c = GetParam();
  EXPECT_EQ(usb_usage_of_key(c.key), c.usage) << "code \"" << c.key.code << "\", key " << c.key.key;
  EXPECT_EQ(page_key(c.key).event.usb_usage, c.usage.value_or(0));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SoftKeyboard,
    ::testing::Values(SoftKeyCase{{"", "a", true}, 0x04},
                      SoftKeyCase{{"Unidentified", "Z", true}, 0x1D},
                      SoftKeyCase{{"", "1", true}, 0x1E}, SoftKeyCase{{"", "0", true}, 0x27},
                      SoftKeyCase{{"", " ", true}, 0x2C}, SoftKeyCase{{"", "Enter", true}, 0x28},
                      SoftKeyCase{{"Unidentified", "Backspace", true}, 0x2A},
                      SoftKeyCase{{"", "ArrowLeft", true}, 0x50},
                      // The code wins where there is one: the key of another layout.
                      SoftKeyCase{{"KeyQ", "a", true}, 0x14},
                      // Nothing the PC keyboard would type that way.
                      SoftKeyCase{{"Unidentified", "Unidentified", true}, std::nullopt},
                      SoftKeyCase{{"", "\xC3\xA9", true}, std::nullopt},
                      SoftKeyCase{{"", "", true}, std::nullopt}));

struct TextCase {
  const char* what;
  BrowserKey key;
  const char* text;
};

class TypedText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TypedText, OnlyACharacterTypedWithoutAShortcutIsText) {
  const TextCase& c = GetParam();
  EXPECT_EQ(page_key(c.key).text, std::string(c.text)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedText,
    ::testing::Values(TextCase{"a letter", {"KeyA", "a", true}, "a"},
                      TextCase{"shifted", {"KeyA", "A", true}, "A"},
                      TextCase{"another layout", {"KeyQ", "a", true}, "a"},
                      TextCase{"released", {"KeyA", "a", false}, ""},
                      TextCase{"a named key", {"Enter", "Enter", true}, ""},
                      TextCase{"a dead key", {"BracketLeft", "Dead", true}, ""},
                      TextCase{"beyond ASCII", {"Digit2", "\xC3\xA9", true}, "\xC3\xA9"},
                      TextCase{"Ctrl", {"KeyC", "c", true, false, false, true}, ""},
                      TextCase{"Meta", {"KeyC", "c", true, false, false, false, true}, ""},
                      TextCase{"AltGr", {"Digit2", "@", true, false, true, true}, "@"}));

TEST(KeypadNumLock, AKeypadDigitThatTypesItsDigitMeansNumLockIsOn) {
  EXPECT_TRUE(page_key({"Numpad1", "1", true}).event.num_lock);
  EXPECT_FALSE(page_key({"Numpad1", "End", true}).event.num_lock);
  EXPECT_FALSE(page_key({"Numpad5", "Clear", true}).event.num_lock);
  EXPECT_FALSE(page_key({"Digit1", "1", true}).event.num_lock);
}

TEST(KeptKeys, ThePageKeepsTheGamesKeysAndLeavesTheBrowsersShortcuts) {
  EXPECT_TRUE(page_keeps_key({"ArrowDown", "ArrowDown", true}));
  EXPECT_TRUE(page_keeps_key({"Space", " ", true}));
  EXPECT_TRUE(page_keeps_key({"Backspace", "Backspace", true}));
  EXPECT_TRUE(page_keeps_key({"F11", "F11", true}));
  EXPECT_FALSE(page_keeps_key({"F5", "F5", true}));
  EXPECT_FALSE(page_keeps_key({"F12", "F12", true}));
  EXPECT_FALSE(page_keeps_key({"KeyR", "r", true, false, false, true}));
  EXPECT_FALSE(page_keeps_key({"KeyW", "w", true, false, false, false, true}));
  EXPECT_FALSE(page_keeps_key({"MetaLeft", "Meta", true}));
  EXPECT_FALSE(page_keeps_key({"Tab", "Tab", true}));
  EXPECT_TRUE(page_keeps_key({"", "Backspace", true}));
  EXPECT_TRUE(page_keeps_key({"Unidentified", "b", true}));
}

}  // namespace
}  // namespace hosts::web
