/*
 * Checks both ways a key can reach the game through KeyboardInput: as set 1 make and break bytes
 * for an installed handler, or as 16-bit keystrokes in the BIOS buffer when there is none. Two
 * tables first pin the lookups from key usage to make code and to keystroke. The fixture then
 * feeds key events and text to one KeyboardInput and looks at what the handler recorded and what
 * the buffer gives back. set_handler picks the way, so the point at which a test calls it decides
 * where the later keys must turn up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/common/key_map.h"
#include "hosts/common/keyboard_input.h"

namespace hosts {
namespace {

// The usage goes in; make and extended must come out. extended tells apart keys that share a make
// code: keypad 8 and up are both 0x48, but only up is extended.
struct Set1Case {
  const char* key;
  int usage;
  std::uint8_t make;
  bool extended;
};

class Set1Codes : public ::testing::TestWithParam<Set1Case> {};

TEST_P(Set1Codes, PhysicalKeyGivesItsPcCode) {
  const Set1Case& c = GetParam();
  std::optional<Set1Key> key = set1_key(c.usage);
  ASSERT_TRUE(key.has_value()) << c.key;
  EXPECT_EQ(key->make, c.make) << c.key;
  EXPECT_EQ(key->extended, c.extended) << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Set1Codes,
    ::testing::Values(
        // The keypad moves the pointer whatever NumLock says.
        Set1Case{"keypad 7", 0x5F, 0x47, false}, Set1Case{"keypad 8", 0x60, 0x48, false},
        Set1Case{"keypad 9", 0x61, 0x49, false}, Set1Case{"keypad 4", 0x5C, 0x4B, false},
        Set1Case{"keypad 5", 0x5D, 0x4C, false}, Set1Case{"keypad 6", 0x5E, 0x4D, false},
        Set1Case{"keypad 1", 0x59, 0x4F, false}, Set1Case{"keypad 2", 0x5A, 0x50, false},
        Set1Case{"keypad 3", 0x5B, 0x51, false}, Set1Case{"keypad 0", 0x62, 0x52, false},
        Set1Case{"keypad .", 0x63, 0x53, false},
        // The grey arrows send the keypad's codes behind E0h.
        Set1Case{"up", 0x52, 0x48, true}, Set1Case{"down", 0x51, 0x50, true},
        Set1Case{"left", 0x50, 0x4B, true}, Set1Case{"right", 0x4F, 0x4D, true},
        Set1Case{"S", 0x16, 0x1F, false}, Set1Case{"A", 0x04, 0x1E, false},
        Set1Case{"Q", 0x14, 0x10, false}, Set1Case{"M", 0x10, 0x32, false},
        Set1Case{"Z", 0x1D, 0x2C, false}, Set1Case{"1", 0x1E, 0x02, false},
        Set1Case{"0", 0x27, 0x0B, false}, Set1Case{"Enter", 0x28, 0x1C, false},
        Set1Case{"Backspace", 0x2A, 0x0E, false}, Set1Case{"Escape", 0x29, 0x01, false},
        Set1Case{"space", 0x2C, 0x39, false}, Set1Case{"F1", 0x3A, 0x3B, false},
        Set1Case{"F12", 0x45, 0x58, false}, Set1Case{"keypad Enter", 0x58, 0x1C, true},
        Set1Case{"right Ctrl", 0xE4, 0x1D, true}, Set1Case{"left Shift", 0xE1, 0x2A, false}));

TEST(Set1Codes, KeysUnknownToThePcSendNothing) {
  // The list also holds numbers below and far above the usages in the table, so the lookup must
  // answer for any int.
  for (int usage :
       {0, 1, 0x65 /* application */, 0xE3 /* left system key */, 0xE7, 0xE8, -1, 0x1FF}) {
    EXPECT_FALSE(set1_key(usage).has_value()) << usage;
  }
}

// A keystroke holds the scan code in its high byte and the character in its low byte: Enter is
// 0x1C and 0x0D, hence 0x1C0D. F1 has no character, so its low byte is 0. nullopt means that the
// key itself gives no keystroke.
struct BiosCase {
  const char* key;
  int usage;
  bool num_lock;
  std::optional<std::uint16_t> keystroke;
};

class BiosKeystrokes : public ::testing::TestWithParam<BiosCase> {};

TEST_P(BiosKeystrokes, KeyWithoutCharacterGivesBiosKeystroke) {
  const BiosCase& c = GetParam();
  EXPECT_EQ(bios_keystroke_of_key(c.usage, c.num_lock), c.keystroke) << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BiosKeystrokes,
    ::testing::Values(BiosCase{"Enter", usb::kEnter, false, 0x1C0D},
                      BiosCase{"keypad Enter", usb::kKeypadEnter, true, 0x1C0D},
                      BiosCase{"Backspace", usb::kBackspace, false, 0x0E08},
                      BiosCase{"Escape", usb::kEscape, false, 0x011B},
                      BiosCase{"Tab", usb::kTab, false, 0x0F09},
                      BiosCase{"F1", usb::kF1, false, 0x3B00},
                      BiosCase{"up", usb::kUp, true, 0x4800},
                      BiosCase{"keypad 8 without NumLock", usb::kKeypad8, false, 0x4800},
                      // With NumLock the keypad types digits, which arrive as text.
                      BiosCase{"keypad 8 with NumLock", usb::kKeypad8, true, std::nullopt},
                      BiosCase{"keypad 5 without NumLock", usb::kKeypad5, false, std::nullopt},
                      BiosCase{"letter", usb::kA, false, std::nullopt},
                      BiosCase{"space", usb::kSpace, false, std::nullopt},
                      BiosCase{"left Alt", usb::kLeftAlt, false, std::nullopt}));

TEST(BiosKeystrokes, OnlyPrintableAsciiCharactersAreTyped) {
  // The character comes first and the scan code second: 0x1E shifted up by eight bits, with 0x61
  // for 'a' below it, is 0x1E61.
  EXPECT_EQ(bios_keystroke_of_character('a', 0x1E), 0x1E61);
  EXPECT_EQ(bios_keystroke_of_character(' ', 0x39), 0x3920);
  EXPECT_EQ(bios_keystroke_of_character('~', 0x29), 0x297E);
  // 0x7F lies just past '~', the last character accepted. '\xC3' is negative where char is signed,
  // so it must be refused under either signedness.
  EXPECT_FALSE(bios_keystroke_of_character('\x7F', 0x0E).has_value());
  EXPECT_FALSE(bios_keystroke_of_character('\n', 0x1C).has_value());
  EXPECT_FALSE(bios_keystroke_of_character('\xC3', 0x00).has_value());
}

class RecordingHandler : public machine::KeyboardHandler {
 public:
  void keyboard_interrupt(std::uint8_t scan_code) override { codes.push_back(scan_code); }
  std::vector<std::uint8_t> codes;
};

class KeyboardInputTest : public ::testing::Test {
 protected:
  // Alt travels with each event and is not worked out here from an earlier press of the Alt key,
  // so a test of an Alt shortcut has to pass it.
  KeyOutcome press(int usage, bool repeat = false, bool alt = false) {
    return input.key({usage, true, repeat, alt, false});
  }
  KeyOutcome release(int usage) { return input.key({usage, false, false, false, false}); }
  // Reading removes the keystrokes, so a second call returns only what was typed since the first.
  std::vector<std::uint16_t> drain_bios() {
    std::vector<std::uint16_t> keys;
    while (input.bios_key_available()) keys.push_back(input.bios_read_key());
    return keys;
  }

  // Each test gets a new fixture, which starts with no handler installed and an empty buffer.
  KeyboardInput input;
  RecordingHandler handler;
};

using Codes = std::vector<std::uint8_t>;
using Keystrokes = std::vector<std::uint16_t>;

TEST_F(KeyboardInputTest, HandlerGetsMakeAndBreakCodes) {
  input.set_handler(&handler);
  EXPECT_EQ(press(usb::kKeypad8), KeyOutcome::kToHandler);
  EXPECT_EQ(release(usb::kKeypad8), KeyOutcome::kToHandler);
  press(usb::kUp);
  release(usb::kUp);
  press(usb::kS);
  release(usb::kS);
  // A break code is the make code with bit 7 set: 0x48 gives 0xC8. For up, 0xE0 goes ahead of both
  // the make and the break code, so six events give eight bytes.
  EXPECT_EQ(handler.codes, (Codes{0x48, 0xC8, 0xE0, 0x48, 0xE0, 0xC8, 0x1F, 0x9F}));
  EXPECT_FALSE(input.bios_key_available());
}

TEST_F(KeyboardInputTest, HandlerIgnoresAutoRepeat) {
  input.set_handler(&handler);
  press(usb::kKeypad5);
  // A repeat is dropped only for a handler; without one it types again, as the BIOS buffer test
  // shows.
  EXPECT_EQ(press(usb::kKeypad5, true), KeyOutcome::kNothing);
  press(usb::kKeypad5, true);
  release(usb::kKeypad5);
  EXPECT_EQ(handler.codes, (Codes{0x4C, 0xCC}));
}

TEST_F(KeyboardInputTest, HostShortcutsReachNeitherGameNorBios) {
  input.set_handler(&handler);
  press(usb::kLeftAlt);
  EXPECT_EQ(press(usb::kEnter, false, true), KeyOutcome::kToggleFullscreen);
  // Held down, the shortcut toggles once; its release stays with the host too.
  EXPECT_EQ(press(usb::kEnter, true, true), KeyOutcome::kNothing);
  // The release arrives with alt false, so the Alt state cannot show that it belongs to the
  // shortcut; the input has to remember that the host took the press.
  EXPECT_EQ(release(usb::kEnter), KeyOutcome::kNothing);
  release(usb::kLeftAlt);
  EXPECT_EQ(press(usb::kF11), KeyOutcome::kToggleFullscreen);
  EXPECT_EQ(press(usb::kF11, true), KeyOutcome::kNothing);
  EXPECT_EQ(release(usb::kF11), KeyOutcome::kNothing);
  // Enter without Alt is the game's.
  press(usb::kEnter);
  // 0x38 and 0xB8 are left Alt going down and up, and 0x1C is the last Enter. A byte from either
  // shortcut would show up between them.
  EXPECT_EQ(handler.codes, (Codes{0x38, 0xB8, 0x1C}));

  input.set_handler(nullptr);
  EXPECT_EQ(press(usb::kF11), KeyOutcome::kToggleFullscreen);
  EXPECT_TRUE(drain_bios().empty());
}

TEST_F(KeyboardInputTest, WithoutHandlerKeysAndTextFillTheBiosBuffer) {
  // set_handler returns the handler it replaces, null at first. The second call takes the handler
  // out again, so the keys below go to the buffer.
  EXPECT_EQ(input.set_handler(&handler), nullptr);
  EXPECT_EQ(input.set_handler(nullptr), &handler);
  press(usb::kA);
  // Text carries no scan code, so it gets that of the key pressed last: 'A' is 0x41 and the A key
  // 0x1E, giving 0x1E41. The press must therefore come before its text.
  EXPECT_EQ(input.text("A"), KeyOutcome::kToBios);
  release(usb::kA);
  press(usb::k1);
  input.text("1");
  press(usb::k1, true);
  input.text("1");
  press(usb::kBackspace);
  press(usb::kEscape);
  EXPECT_EQ(press(usb::kEnter), KeyOutcome::kToBios);
  EXPECT_EQ(drain_bios(), (Keystrokes{0x1E41, 0x0231, 0x0231, 0x0E08, 0x011B, 0x1C0D}));
  // Reading an empty buffer returns 0 at once and does not wait for a key.
  EXPECT_EQ(input.bios_read_key(), 0);
  EXPECT_TRUE(handler.codes.empty());
}

TEST_F(KeyboardInputTest, TextIsTypedOnlyWithoutHandlerAndOnlyAscii) {
  press(usb::kA);
  // These two bytes are one character in UTF-8; neither may be typed as a character of its own.
  EXPECT_EQ(input.text("\xC3\xA9"), KeyOutcome::kNothing);
  input.text("a\xC3\xA9z");
  // Both letters carry 0x1E, since A is still the last key pressed when the whole string arrives.
  EXPECT_EQ(drain_bios(), (Keystrokes{0x1E61, 0x1E7A}));
  input.set_handler(&handler);
  EXPECT_EQ(input.text("a"), KeyOutcome::kNothing);
  EXPECT_FALSE(input.bios_key_available());
}

TEST_F(KeyboardInputTest, FullBiosBufferDropsFurtherKeystrokes) {
  // The keys alternate so that the check below can tell which keystrokes were kept. The count must
  // stay above kBiosBufferSize, or nothing would be dropped.
  for (int i = 0; i < 20; ++i) {
    press(i % 2 == 0 ? usb::kEnter : usb::kEscape);
  }
  Keystrokes keys = drain_bios();
  ASSERT_EQ(keys.size(), KeyboardInput::kBiosBufferSize);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Entry i must still be press i: the oldest keystrokes stay, and the newest are lost.
    EXPECT_EQ(keys[i], i % 2 == 0 ? 0x1C0D : 0x011B) << i;
  }
  // The ring goes on working after it wrapped.
  press(usb::kTab);
  EXPECT_EQ(drain_bios(), (Keystrokes{0x0F09}));
}

}  // namespace
}  // namespace hosts
