#include "services/pointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display/draw.h"
#include "tests/services/services_fixture.h"

namespace services_test {
namespace {

constexpr std::uint8_t kUp = 0x48;
constexpr std::uint8_t kDown = 0x50;

class PointerTest : public ::testing::Test {
 protected:
  // The pointer as the menus have it: started and shown.
  void start(bool mouse) {
    pointer.start(mouse);
    pointer.show();
    rig.display.calls.clear();
  }
  // Polls once, returning how many ticks the poll lasted.
  std::uint32_t timed_poll(bool* button = nullptr) {
    std::uint32_t before = rig.machine.tick_count();
    bool down = pointer.poll_menu();
    if (button != nullptr) *button = down;
    return rig.machine.tick_count() - before;
  }

  ServicesRig rig;
  services::Pointer& pointer = rig.services.pointer;
};

TEST_F(PointerTest, HeldKeySpeedsUpBy1Point5PixelsPerTickUpTo40Point5) {
  start(false);
  // Alternating the two keys without a release keeps the speed growing and the pointer on
  // screen: only a release resets it.
  int y2 = 200;
  for (int poll = 1; poll <= 30; ++poll) {
    std::uint8_t code = poll % 2 == 1 ? kDown : kUp;
    pointer.keyboard_interrupt(code);
    int step = poll <= 26 ? 3 * poll : 81;
    y2 += code == kDown ? step : -step;
    EXPECT_EQ(timed_poll(), 1u) << "poll " << poll;
    EXPECT_EQ(pointer.y(), y2 / 2) << "poll " << poll;
    EXPECT_EQ(pointer.x(), 160);
    EXPECT_EQ(pointer.key_speed(), std::min(3 * poll, 78)) << "poll " << poll;
  }
}

TEST_F(PointerTest, HoldingAKeyRepeatsAndItsReleaseStartsSlowAgain) {
  start(false);
  pointer.keyboard_interrupt(kUp);
  for (int poll = 0; poll < 3; ++poll) pointer.poll_menu();
  EXPECT_EQ(pointer.y(), (200 - 3 - 6 - 9) / 2);
  EXPECT_EQ(pointer.last_scan_code(), kUp);

  pointer.keyboard_interrupt(kUp | 0x80);
  EXPECT_EQ(timed_poll(), 0u);
  EXPECT_EQ(pointer.key_speed(), 0);
  EXPECT_EQ(pointer.last_scan_code(), 0);
  EXPECT_EQ(pointer.y(), 91);

  pointer.keyboard_interrupt(kUp);
  pointer.poll_menu();
  EXPECT_EQ(pointer.key_speed(), 3);
  EXPECT_EQ(pointer.y(), (182 - 3) / 2);
}

TEST_F(PointerTest, EachDirectionAnswersBothItsCodes) {
  struct Case {
    std::uint8_t code;
    int dx;
    int dy;
  };
  const Case cases[] = {
      {0x47, -1, -1}, {0x5B, -1, -1}, {0x48, 0, -1}, {0x60, 0, -1},
      {0x49, +1, -1}, {0x65, +1, -1}, {0x4D, +1, 0}, {0x66, +1, 0},
      {0x51, +1, +1}, {0x67, +1, +1}, {0x50, 0, +1}, {0x62, 0, +1},
      {0x4F, -1, +1}, {0x5D, -1, +1}, {0x4B, -1, 0}, {0x5C, -1, 0},
  };
  for (const Case& c : cases) {
    ServicesRig fresh;
    fresh.services.pointer.start(false);
    fresh.services.pointer.keyboard_interrupt(c.code);
    fresh.services.pointer.poll_menu();
    EXPECT_EQ(fresh.services.pointer.x(), (320 + 3 * c.dx) / 2) << std::hex << int{c.code};
    EXPECT_EQ(fresh.services.pointer.y(), (200 + 3 * c.dy) / 2) << std::hex << int{c.code};
  }
}

TEST_F(PointerTest, MovingMouseHidesTheKeypadForThatPoll) {
  start(true);
  pointer.keyboard_interrupt(kUp);
  rig.machine.motions.push_back({10, 0});
  pointer.poll_menu();
  EXPECT_EQ(pointer.x(), 165);
  EXPECT_EQ(pointer.y(), 100);
  EXPECT_EQ(pointer.key_speed(), 0);
  EXPECT_EQ(pointer.last_scan_code(), kUp);

  pointer.poll_menu();
  EXPECT_EQ(pointer.x(), 165);
  EXPECT_EQ(pointer.y(), 98);
  EXPECT_EQ(pointer.key_speed(), 3);
}

// The mouse's own place follows each move the keys make, clamped as the pointer is, so that
// the next motion of the mouse starts from the pointer; its own motion needs no such call.
TEST_F(PointerTest, KeyMovesPutTheMouseWhereThePointerIs) {
  start(true);
  pointer.keyboard_interrupt(0x49);
  pointer.poll_menu();
  pointer.poll_menu();
  rig.machine.motions.push_back({10, 4});
  pointer.poll_menu();
  // No release came between the two keys, so the speed goes on growing from 6.
  pointer.keyboard_interrupt(kUp);
  for (int poll = 0; poll < 12; ++poll) pointer.poll_menu();
  std::vector<std::pair<int, int>> expected = {{323, 197}, {329, 191}};
  int y2 = 191 + 4;
  for (int poll = 3; poll <= 14; ++poll) {
    y2 = std::max(y2 - 3 * poll, 0);
    expected.emplace_back(339, y2);
  }
  EXPECT_EQ(rig.machine.mouse_positions_set, expected);
  EXPECT_EQ(pointer.y(), 0);
}

TEST_F(PointerTest, WithoutMouseTheDriverIsNotConsulted) {
  start(false);
  rig.machine.motions.push_back({50, 50});
  rig.machine.buttons = 1;
  EXPECT_FALSE(pointer.poll_menu());
  EXPECT_EQ(pointer.x(), 160);
  EXPECT_EQ(rig.machine.motions.size(), 1u);
  pointer.keyboard_interrupt(kUp);
  pointer.poll_menu();
  EXPECT_EQ(pointer.y(), 98);
  EXPECT_TRUE(rig.machine.mouse_positions_set.empty());
}

TEST_F(PointerTest, AnyMouseButtonIsTheButtonAndAStillPollDoesNotWait) {
  start(true);
  for (std::uint16_t buttons : {0, 1, 2, 4, 7}) {
    rig.machine.buttons = buttons;
    bool down = false;
    EXPECT_EQ(timed_poll(&down), 0u);
    EXPECT_EQ(down, buttons != 0) << buttons;
  }
  EXPECT_TRUE(rig.display.calls.empty());
}

TEST_F(PointerTest, ButtonKeysHoldTheButtonUntilReleased) {
  for (std::uint8_t code : {std::uint8_t{0x4C}, std::uint8_t{0x61}}) {
    start(true);
    pointer.keyboard_interrupt(code);
    for (int poll = 0; poll < 3; ++poll) {
      bool down = false;
      EXPECT_EQ(timed_poll(&down), 0u);
      EXPECT_TRUE(down) << std::hex << int{code};
    }
    EXPECT_EQ(pointer.x(), 160);
    EXPECT_EQ(pointer.y(), 100);
    pointer.keyboard_interrupt(code | 0x80);
    EXPECT_FALSE(pointer.poll_menu());
    EXPECT_FALSE(pointer.poll_menu());
  }
}

TEST_F(PointerTest, SoundKeyTogglesTheSoundAtTheNextStillPoll) {
  start(true);
  pointer.keyboard_interrupt(0x1F);
  EXPECT_TRUE(rig.sound_switch.on);
  // A moving mouse leaves the key for a later poll.
  rig.machine.motions.push_back({4, 4});
  pointer.poll_menu();
  EXPECT_TRUE(rig.sound_switch.on);

  pointer.poll_menu();
  EXPECT_FALSE(rig.sound_switch.on);
  EXPECT_EQ(pointer.last_scan_code(), 0);
  pointer.poll_menu();
  EXPECT_FALSE(rig.sound_switch.on);

  pointer.keyboard_interrupt(0x1F);
  pointer.poll_menu();
  EXPECT_TRUE(rig.sound_switch.on);
}

TEST_F(PointerTest, KeyOutsideTheTableIsConsumedWithoutEffect) {
  start(false);
  pointer.keyboard_interrupt(0x1E);
  EXPECT_EQ(timed_poll(), 0u);
  EXPECT_EQ(pointer.last_scan_code(), 0);
  EXPECT_EQ(pointer.x(), 160);
  EXPECT_EQ(pointer.y(), 100);
  EXPECT_TRUE(rig.sound_switch.on);
}

TEST_F(PointerTest, MoveRedrawsThroughTheSaveUnderAndLastsOneTick) {
  start(true);
  rig.machine.motions.push_back({20, -10});
  EXPECT_EQ(timed_poll(), 1u);
  ASSERT_EQ(rig.display.kinds(), (std::vector<std::string>{"restore", "save", "blit"}));
  EXPECT_EQ(rig.display.calls[1].pointer_offset, display::pointer_offset_for(170, 95));
  const display::BlitRequest& image = rig.display.calls[2].blit;
  EXPECT_EQ(image.sheet, &rig.sheets.side_panel);
  EXPECT_EQ(image.sprite, display::kPointerSprite);
  EXPECT_EQ(image.x, 170);
  EXPECT_EQ(image.y, 95);
}

TEST_F(PointerTest, GameModeRunsTheClockWhileTheMoveWaits) {
  start(true);
  CountingClock clock;
  rig.machine.motions.push_back({2, 2});
  pointer.poll_game(clock);
  EXPECT_EQ(clock.calls, 2);
  EXPECT_EQ(rig.machine.idle_calls, 1u);

  CountingClock still;
  pointer.poll_game(still);
  EXPECT_EQ(still.calls, 0);
}

TEST_F(PointerTest, HiddenPointerMovesWithoutDrawingAndShowsAtItsNewPlace) {
  start(true);
  pointer.hide();
  rig.display.calls.clear();
  rig.machine.motions.push_back({-40, 0});
  pointer.poll_menu();
  EXPECT_TRUE(rig.display.calls.empty());
  pointer.show();
  ASSERT_EQ(rig.display.kinds(), (std::vector<std::string>{"save", "blit"}));
  EXPECT_EQ(rig.display.calls[0].pointer_offset, display::pointer_offset_for(140, 100));
  EXPECT_EQ(rig.display.calls[1].blit.x, 140);
}

struct ClampCase {
  const display::ProgramDescription* program;
  int max_x;
  int max_y;
};

class PointerClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(PointerClampTest, EdgesStopThePointerAndTheHalfPixelPosition) {
  ServicesRig rig(*GetParam().program);
  services::Pointer& pointer = rig.services.pointer;
  pointer.start(true);
  pointer.show();
  rig.machine.motions.push_back({1000, 1000});
  pointer.poll_menu();
  EXPECT_EQ(pointer.x(), GetParam().max_x);
  EXPECT_EQ(pointer.y(), GetParam().max_y);
  EXPECT_EQ(rig.display.calls.back().blit.x, GetParam().max_x);

  // Back from 639, 399: the half-pixel position stopped at the screen edge in both builds.
  rig.machine.motions.push_back({-331, -221});
  pointer.poll_menu();
  EXPECT_EQ(pointer.x(), (639 - 331) / 2);
  EXPECT_EQ(pointer.y(), (399 - 221) / 2);

  rig.machine.motions.push_back({-32768, -32768});
  pointer.poll_menu();
  EXPECT_EQ(pointer.x(), 0);
  EXPECT_EQ(pointer.y(), 0);
  rig.machine.motions.push_back({32767, 32767});
  pointer.poll_menu();
  EXPECT_EQ(pointer.x(), GetParam().max_x);
  EXPECT_EQ(pointer.y(), GetParam().max_y);
  EXPECT_EQ(rig.display.calls[rig.display.calls.size() - 2].pointer_offset, 188 * 40 + 38);
}

INSTANTIATE_TEST_SUITE_P(Builds, PointerClampTest,
                         ::testing::Values(ClampCase{&display::ega::kGameEga, 319, 199},
                                           ClampCase{&kGameCga, 304, 190}),
                         [](const auto& info) {
                           return std::string(info.param.program->name + 5);
                         });

TEST_F(PointerTest, HideAndShowNest) {
  pointer.start(true);
  EXPECT_FALSE(pointer.shown());
  pointer.show();
  EXPECT_TRUE(pointer.shown());
  ASSERT_EQ(rig.display.kinds(), (std::vector<std::string>{"save", "blit"}));
  EXPECT_EQ(rig.display.calls[0].pointer_offset, 4020);
  EXPECT_EQ(rig.display.calls[1].blit.x, 160);
  EXPECT_EQ(rig.display.calls[1].blit.y, 100);

  rig.display.calls.clear();
  pointer.hide();
  pointer.hide();
  pointer.show();
  EXPECT_FALSE(pointer.shown());
  EXPECT_EQ(rig.display.kinds(), (std::vector<std::string>{"restore"}));
  pointer.show();
  EXPECT_TRUE(pointer.shown());
  EXPECT_EQ(rig.display.kinds(), (std::vector<std::string>{"restore", "save", "blit"}));
}

class OtherHandler final : public machine::KeyboardHandler {
 public:
  void keyboard_interrupt(std::uint8_t) override {}
};

TEST_F(PointerTest, HookRemembersTheSystemHandlerAndUnhookPutsItBack) {
  OtherHandler system;
  rig.machine.keyboard = &system;
  pointer.unhook_keyboard();
  EXPECT_EQ(rig.machine.keyboard, &system);

  pointer.hook_keyboard();
  pointer.hook_keyboard();
  EXPECT_EQ(rig.machine.keyboard, &pointer);
  EXPECT_TRUE(pointer.keyboard_hooked());
  pointer.unhook_keyboard();
  EXPECT_EQ(rig.machine.keyboard, &system);
  EXPECT_FALSE(pointer.keyboard_hooked());

  OtherHandler later;
  rig.machine.keyboard = &later;
  pointer.unhook_keyboard();
  EXPECT_EQ(rig.machine.keyboard, &later);
}

TEST_F(PointerTest, WaitReleaseIdlesUntilTheButtonKeyIsReleased) {
  start(false);
  pointer.hook_keyboard();
  pointer.keyboard_interrupt(0x4C);
  rig.machine.scan_codes = {0x4C, 0xCC};
  pointer.wait_release();
  EXPECT_EQ(rig.machine.idle_calls, 2u);
  EXPECT_TRUE(rig.machine.scan_codes.empty());
  EXPECT_EQ(pointer.last_scan_code(), 0);
}

// A keystroke that arrives after a few idle turns.
class TypingMachine : public testing_support::FakeMachine {
 public:
  void idle(machine::Until until) override {
    FakeMachine::idle(until);
    if (idle_calls == 3) bios_keys.push_back(0x1C0D);
  }
};

TEST(PointerKeystrokes, WaitKeyDiscardsWaitingKeysThenIdlesForTheNextOne) {
  TypingMachine machine;
  RecordingBackend display;
  display::Sheets sheets;
  TestSoundSwitch sound_switch;
  services::Services services(machine, display, sheets, sound_switch);
  machine.bios_keys = {0x1E61, 0x3062};
  EXPECT_EQ(services.pointer.wait_key(), 0x1C0D);
  EXPECT_EQ(machine.idle_calls, 3u);
  EXPECT_TRUE(machine.bios_keys.empty());
}

TEST(PointInRect, EdgesBelongLeftAndTopOnly) {
  struct Case {
    std::uint16_t px;
    std::uint16_t py;
    bool inside;
  };
  // The rectangle 10..29 by 20..24.
  const Case cases[] = {
      {10, 20, true}, {29, 24, true},  {30, 20, false}, {10, 25, false},
      {9, 22, false}, {15, 19, false}, {30, 25, false}, {0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(services::point_in_rect(10, 20, 20, 5, c.px, c.py), c.inside) << c.px << "," << c.py;
  }
  EXPECT_FALSE(services::point_in_rect(0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(services::point_in_rect(65000, 0, 1000, 1, 65535, 0));
}

}  // namespace
}  // namespace services_test
