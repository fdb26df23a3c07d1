#include "hosts/common/gamepad.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "hosts/common/key_map.h"

namespace hosts {
namespace {

using Press = std::pair<PadButton, bool>;

PadActions play(Gamepad& pad, std::initializer_list<Press> presses, bool hooked) {
  PadActions all;
  for (auto [button, pressed] : presses) {
    PadActions actions = pad.button(button, pressed, hooked);
    all.insert(all.end(), actions.begin(), actions.end());
  }
  return all;
}

// The scan codes the game's handler would get for these actions.
std::vector<int> scan_codes(const PadActions& actions) {
  std::vector<int> codes;
  for (const PadAction& action : actions) {
    const auto* key = std::get_if<PadKey>(&action);
    if (key == nullptr) continue;
    std::optional<Set1Key> code = set1_key(key->usb_usage);
    EXPECT_TRUE(code && !code->extended) << key->usb_usage;
    if (code) codes.push_back(key->pressed ? code->make : code->make | kSet1Break);
  }
  return codes;
}

// What the name field holds after these actions: typed characters added, Backspace taking the
// last one off.
std::string typed_name(std::string name, const PadActions& actions) {
  for (const PadAction& action : actions) {
    const auto* key = std::get_if<PadKey>(&action);
    if (key == nullptr || !key->pressed) continue;
    if (key->usb_usage == usb::kBackspace) {
      if (!name.empty()) name.pop_back();
    } else if (key->character != 0) {
      name += key->character;
    }
  }
  return name;
}

constexpr PadButton kUp = PadButton::kUp;
constexpr PadButton kDown = PadButton::kDown;
constexpr PadButton kLeft = PadButton::kLeft;
constexpr PadButton kRight = PadButton::kRight;

struct DirectionCase {
  std::vector<PadButton> held;
  int code;  // the numeric keypad's scan code for that direction
};

TEST(GamepadTest, TheDpadHoldsTheKeypadKeyOfItsDirection) {
  const DirectionCase cases[] = {
      {{kUp, kLeft}, 0x47},    {{kUp}, 0x48},   {{kUp, kRight}, 0x49},  {{kRight}, 0x4D},
      {{kDown, kRight}, 0x51}, {{kDown}, 0x50}, {{kDown, kLeft}, 0x4F}, {{kLeft}, 0x4B},
  };
  for (const DirectionCase& c : cases) {
    Gamepad pad;
    PadActions actions;
    for (PadButton button : c.held) {
      PadActions more = pad.button(button, true, true);
      actions = std::move(more);
    }
    EXPECT_EQ(scan_codes(actions), std::vector<int>{c.code}) << c.code;
    PadActions released;
    for (PadButton button : c.held) {
      PadActions more = pad.button(button, false, true);
      released.insert(released.end(), more.begin(), more.end());
    }
    // Letting go of a diagonal passes through the remaining direction, then releases it.
    std::vector<int> codes = scan_codes(released);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back() & kSet1Break, kSet1Break) << c.code;
  }
}

// Rolling from one direction to the next presses the new key over the old, so the game's key
// speed goes on; only letting go sends a release, which stops it. Opposite directions cancel.
TEST(GamepadTest, RollingOverTheDpadGoesOnAndLettingGoStops) {
  Gamepad pad;
  PadActions actions = play(
      pad,
      {{kUp, true}, {kRight, true}, {kUp, false}, {kLeft, true}, {kLeft, false}, {kRight, false}},
      true);
  EXPECT_EQ(scan_codes(actions), (std::vector<int>{0x48, 0x49, 0x4D, 0xCD, 0x4D, 0xCD}));
}

TEST(GamepadTest, ButtonsActAsTheMouseButtonAndTheKeysTheGameReads) {
  struct Case {
    const char* what;
    PadButton button;
    bool hooked;
    PadActions pressed;
    PadActions released;
  };
  const Case cases[] = {
      {"south in play", PadButton::kSouth, true, {PadMouseButton{true}}, {PadMouseButton{false}}},
      {"south typing",
       PadButton::kSouth,
       false,
       {PadKey{usb::kEnter, true}},
       {PadKey{usb::kEnter, false}}},
      {"east at a prompt",
       PadButton::kEast,
       false,
       {PadKey{usb::kSpace, true, ' '}},
       {PadKey{usb::kSpace, false}}},
      {"east in play", PadButton::kEast, true, {}, {}},
      {"back in play", PadButton::kBack, true, {PadKey{usb::kS, true}}, {PadKey{usb::kS, false}}},
      {"back typing", PadButton::kBack, false, {}, {}},
      {"start", PadButton::kStart, true, {PadFullscreenToggle{}}, {}},
      {"start typing", PadButton::kStart, false, {PadFullscreenToggle{}}, {}},
      {"west", PadButton::kWest, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gamepad pad;
    EXPECT_EQ(pad.button(c.button, true, c.hooked), c.pressed);
    // A second report of the same press adds nothing.
    if (c.button != PadButton::kStart) {
      EXPECT_EQ(pad.button(c.button, true, c.hooked), PadActions{});
    }
    // The release undoes the press even when the game changed its keyboard meanwhile.
    EXPECT_EQ(pad.button(c.button, false, !c.hooked), c.released);
  }
}

TEST(GamepadTest, ThePadGoingAwayReleasesWhatItHolds) {
  Gamepad pad;
  play(pad, {{PadButton::kSouth, true}, {kDown, true}, {kLeft, true}}, true);
  pad.stick(1.0, 0.0);
  PadActions released = pad.release_all();
  EXPECT_EQ(released, (PadActions{PadMouseButton{false}, PadKey{usb::kKeypad1, false}}));
  EXPECT_FALSE(pad.stick_deflected());
  EXPECT_EQ(pad.release_all(), PadActions{});
}

TEST(GamepadTest, TheDpadTypesANameLetterByLetter) {
  struct Case {
    const char* what;
    std::string before;  // in the field already
    std::vector<Press> presses;
    std::string name;
  };
  auto taps = [](std::initializer_list<PadButton> buttons) {
    std::vector<Press> presses;
    for (PadButton button : buttons) {
      presses.emplace_back(button, true);
      presses.emplace_back(button, false);
    }
    return presses;
  };
  const Case cases[] = {
      {"up adds A and steps it", "", taps({kUp, kUp, kUp}), "C"},
      {"down from nothing adds the last", "", taps({kDown, kDown}), "8"},
      {"round from the digits to the letters", "", taps({kDown, kUp, kUp}), "B"},
      {"right adds the next letter", "", taps({kUp, kRight, kUp, kRight, kDown}), "AB9"},
      {"left takes a letter back, and the one before is stepped again", "",
       taps({kUp, kRight, kRight, kLeft, kUp}), "AB"},
      {"a name already there is kept", "REC", taps({kUp, kUp}), "RECB"},
      {"left takes back letters not typed by the pad", "REC", taps({kLeft, kUp}), "REA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gamepad pad;
    PadActions actions;
    for (auto [button, pressed] : c.presses) {
      PadActions more = pad.button(button, pressed, false);
      actions.insert(actions.end(), more.begin(), more.end());
    }
    EXPECT_EQ(typed_name(c.before, actions), c.name);
  }
}

TEST(GamepadTest, ForgettingTheLettersStartsANewOneInsteadOfSteppingTheOld) {
  Gamepad pad;
  PadActions actions = play(pad, {{kUp, true}, {kUp, false}}, false);
  pad.forget_letters();
  PadActions more = play(pad, {{kUp, true}, {kUp, false}}, false);
  actions.insert(actions.end(), more.begin(), more.end());
  EXPECT_EQ(typed_name("", actions), "AA");
}

// A direction held for the game's handler when the game unhooks its keyboard is let go at the
// next touch of the D-pad, which then types.
TEST(GamepadTest, ADirectionHeldAcrossAnUnhookGoesUpBeforeTyping) {
  Gamepad pad;
  EXPECT_EQ(scan_codes(pad.button(kRight, true, true)), std::vector<int>{0x4D});
  PadActions actions = pad.button(kUp, true, false);
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions.front(), (PadAction{PadKey{usb::kKeypad1 + 5, false}}));
  EXPECT_EQ(typed_name("", actions), "A");
  EXPECT_EQ(pad.button(kRight, false, false), PadActions{});
}

TEST(GamepadTest, TheStickMovesByItsDeflectionPastTheDeadZone) {
  struct Case {
    double x;
    double y;
    int ticks;
    int dx;
    int dy;
  };
  const Case cases[] = {
      {0.0, 0.0, 10, 0, 0},
      {0.2, -0.1, 10, 0, 0},  // inside the dead zone
      {1.0, 0.0, 1, 24, 0},
      {-1.0, 0.0, 3, -72, 0},
      {0.0, 1.0, 2, 0, 48},
      // Pushed into a corner the stick reads past the rim; the speed stops at full.
      {1.0, 1.0, 10, 169, 169},
      // Half way past the dead zone: a quarter of the speed.
      {0.625, 0.0, 4, 24, 0},
      // Slow: 0.24 half pixels a tick, so a half pixel every few ticks and none lost.
      {0.325, 0.0, 30, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Gamepad pad;
    pad.stick(c.x, c.y);
    int dx = 0;
    int dy = 0;
    for (int tick = 0; tick < c.ticks; ++tick) {
      machine::MouseMotion motion = pad.stick_motion(1);
      dx += motion.dx;
      dy += motion.dy;
    }
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
    EXPECT_EQ(pad.stick_deflected(), c.dx != 0 || c.dy != 0);
    Gamepad at_once;
    at_once.stick(c.x, c.y);
    machine::MouseMotion whole = at_once.stick_motion(static_cast<std::uint64_t>(c.ticks));
    EXPECT_EQ(whole.dx, c.dx);
    EXPECT_EQ(whole.dy, c.dy);
  }
}

TEST(GamepadTest, TheStickBackAtRestLeavesNoFractionForLater) {
  Gamepad pad;
  // 2.67 half pixels a tick.
  pad.stick(0.5, 0.0);
  EXPECT_EQ(pad.stick_motion(1).dx, 2);
  pad.stick(0.0, 0.0);
  pad.stick(0.5, 0.0);
  EXPECT_EQ(pad.stick_motion(1).dx, 2);
}

// Several pads at once: their sticks add up, and one unplugged lets go of what it holds and
// moves nothing more, while the other plays on.
TEST(GamepadsTest, EachPadPlaysOnItsOwnAndAGoneOneLetsGo) {
  Gamepads pads;
  pads.plugged(3);
  pads.plugged(7);
  EXPECT_EQ(pads.actions_of({5, PadButton::kSouth, true}, true), PadActions{});
  EXPECT_EQ(pads.actions_of({3, PadButton::kSouth, true}, true), PadActions{PadMouseButton{true}});
  pads.stick(3, 1.0, 0.0);
  pads.stick(7, 0.0, -1.0);
  EXPECT_TRUE(pads.sticks_deflected());
  machine::MouseMotion both = pads.stick_motion(2);
  EXPECT_EQ(both.dx, 48);
  EXPECT_EQ(both.dy, -48);
  EXPECT_EQ(pads.actions_of({3, std::nullopt, false}, true), PadActions{PadMouseButton{false}});
  EXPECT_FALSE(pads.has(3));
  machine::MouseMotion one = pads.stick_motion(1);
  EXPECT_EQ(one.dx, 0);
  EXPECT_EQ(one.dy, -24);
  EXPECT_EQ(scan_codes(pads.actions_of({7, PadButton::kLeft, true}, true)), std::vector<int>{0x4B});
}

}  // namespace
}  // namespace hosts
