// The mouse driver every host gives the game: motion counters, whether made from a cursor's place
// or from motion alone, and the buttons as a state, with a quick press still seen while the game
// polls and dropped when it was made where the game read no button.
#include "hosts/common/mouse_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace hosts {
namespace {

// A window where each point is one half pixel.
void move_to(MouseDriver& mouse, HalfPixel position) {
  mouse.cursor_at({position.x, position.y}, position);
}

TEST(MouseDriverMotion, MotionIsTheChangeSinceTheLastReport) {
  MouseDriver mouse{MouseDriver::Motion::kFollowsCursor};
  EXPECT_EQ(mouse.read_motion(0).dx, 0);
  move_to(mouse, {330, 190});
  move_to(mouse, {335, 180});
  machine::MouseMotion motion = mouse.read_motion(0);
  EXPECT_EQ(motion.dx, 15);
  EXPECT_EQ(motion.dy, -20);
  motion = mouse.read_motion(0);
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
  move_to(mouse, {0, 399});
  mouse.reset();
  motion = mouse.read_motion(0);
  EXPECT_EQ(motion.dx, -320);
  EXPECT_EQ(motion.dy, 199);
}

// The game adds the counters to its own position, clamped the same way; the two then agree
// wherever the mouse goes, edges included.
TEST(MouseDriverMotion, GamePositionFollowsTheMouseExactly) {
  MouseDriver mouse{MouseDriver::Motion::kFollowsCursor};
  int game_x2 = 320;
  int game_y2 = 200;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> jump(-300, 300);
  HalfPixel position = MouseDriver::kGameStart;
  for (int step = 0; step < 2000; ++step) {
    position.x = std::clamp(position.x + jump(random), 0, 639);
    position.y = std::clamp(position.y + jump(random), 0, 399);
    move_to(mouse, position);
    if (step % 3 == 0) continue;  // several moves between two polls
    machine::MouseMotion motion = mouse.read_motion(0);
    game_x2 = std::clamp(game_x2 + motion.dx, 0, 639);
    game_y2 = std::clamp(game_y2 + motion.dy, 0, 399);
    ASSERT_EQ(game_x2, position.x) << step;
    ASSERT_EQ(game_y2, position.y) << step;
  }
}

// After the keys moved the game's pointer, the cursor was put on the window point over it; that
// point keeps standing for the game's place, so the motion the warp causes, and a click there,
// move nothing even where one window point spans several half pixels.
TEST(MouseDriverMotion, AWarpIsNotReportedAndTheMotionItCausesMovesNothing) {
  MouseDriver mouse{MouseDriver::Motion::kFollowsCursor};
  mouse.cursor_at({160, 120}, {320, 200});
  mouse.read_motion(0);
  mouse.warped({601, 21}, {300, 12});
  machine::MouseMotion motion = mouse.read_motion(0);
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
  mouse.cursor_at({300, 12}, {600, 20});
  motion = mouse.read_motion(0);
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
  // The mouse moves on from the game's place, not from the point's.
  mouse.cursor_at({301, 12}, {602, 20});
  motion = mouse.read_motion(0);
  EXPECT_EQ(motion.dx, 1);
  EXPECT_EQ(motion.dy, -1);
  // Once left, the point is an ordinary one again.
  mouse.cursor_at({300, 12}, {600, 20});
  motion = mouse.read_motion(0);
  EXPECT_EQ(motion.dx, -2);
  EXPECT_EQ(motion.dy, 0);
}

// A gamepad's stick moves the cursor without the mouse: the way is reported as motion, added to
// any the mouse made before, and the warp that follows it moves nothing more.
TEST(MouseDriverMotion, ACursorMovedByTheHostIsReportedAndItsWarpIsNot) {
  MouseDriver mouse{MouseDriver::Motion::kFollowsCursor};
  move_to(mouse, {330, 200});
  mouse.moved_to({354, 190}, {177, 95});
  mouse.cursor_at({177, 95}, {354, 190});
  machine::MouseMotion motion = mouse.read_motion(0);
  EXPECT_EQ(motion.dx, 34);
  EXPECT_EQ(motion.dy, -10);
  EXPECT_EQ(mouse.position(), (HalfPixel{354, 190}));
  mouse.cursor_at({178, 95}, {356, 190});
  EXPECT_EQ(mouse.read_motion(0).dx, 2);
}

TEST(MouseDriverMotion, RelativeMotionAddsUpWithinSixteenBitsAndAResetKeepsIt) {
  MouseDriver mouse{MouseDriver::Motion::kRelative};
  mouse.move_by(-30000, 5);
  mouse.move_by(-30000, 7);
  EXPECT_TRUE(mouse.motion_pending());
  mouse.reset();
  machine::MouseMotion motion = mouse.read_motion(0);
  EXPECT_EQ(motion.dx, -32768);
  EXPECT_EQ(motion.dy, 12);
  EXPECT_FALSE(mouse.motion_pending());
}

// One step of a button scenario: the buttons change, or the game reads the motion or the
// buttons at a tick.
struct Step {
  enum Kind { kSet, kReadMotion, kReadButtons } kind;
  std::uint64_t value;  // the buttons' state, or the tick of the read
  int expected = 0;     // what a read of the buttons must report
};

Step set(std::uint16_t state) {
  return {Step::kSet, state};
}
Step motion_at(std::uint64_t tick) {
  return {Step::kReadMotion, tick};
}
Step buttons_at(std::uint64_t tick, int expected) {
  return {Step::kReadButtons, tick, expected};
}

struct ButtonCase {
  std::string name;
  std::vector<Step> steps;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.name;
}

class MouseDriverButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(MouseDriverButtons, ReportWhatTheGameWouldHaveSeen) {
  MouseDriver mouse{MouseDriver::Motion::kRelative};
  int index = 0;
  for (const Step& step : GetParam().steps) {
    switch (step.kind) {
      case Step::kSet:
        mouse.set_buttons(static_cast<std::uint16_t>(step.value));
        break;
      case Step::kReadMotion:
        mouse.read_motion(step.value);
        break;
      case Step::kReadButtons:
        EXPECT_EQ(mouse.read_buttons(step.value), step.expected) << "step " << index;
        break;
    }
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseDriverButtons,
    ::testing::Values(
        // Polling: a press and its release between two reads a tick apart are seen once.
        ButtonCase{"QuickClickBetweenTwoPolls",
                   {buttons_at(10, 0), set(1), set(0), buttons_at(11, 1), buttons_at(11, 0)}},
        ButtonCase{"QuickClickWithinOneTick",
                   {buttons_at(10, 0), set(2), set(0), buttons_at(10, 2), buttons_at(10, 0)}},
        // A poll that moved the pointer reads the motion, waits a tick, then reads the buttons.
        ButtonCase{"QuickClickDuringThePollsWait",
                   {buttons_at(3, 0), motion_at(50), set(1), set(0), buttons_at(51, 1)}},
        // The game read nothing for longer than a tick: a prompt, name entry, an animation.
        ButtonCase{"QuickClickWhileTheGameReadNoButton",
                   {buttons_at(10, 0), set(1), set(0), buttons_at(12, 0)}},
        ButtonCase{"QuickClickBeforeAPollThatMoved",
                   {buttons_at(10, 0), set(1), set(0), motion_at(50), buttons_at(51, 0)}},
        ButtonCase{"QuickClickBeforeTheFirstRead", {set(1), set(0), buttons_at(0, 0)}},
        // Several presses between two polls are one press, as the buttons are one.
        ButtonCase{
            "TwoQuickClicksBetweenTwoPolls",
            {buttons_at(7, 0), set(1), set(0), set(4), set(0), buttons_at(8, 5), buttons_at(8, 0)}},
        // A button still held is down however late the game reads it.
        ButtonCase{"HeldButtonIsDownWhenever",
                   {buttons_at(10, 0), set(1), buttons_at(500, 1), buttons_at(900, 1), set(0),
                    buttons_at(901, 0)}},
        ButtonCase{"PressHeldAcrossAPromptThenReleasedInAPoll",
                   {buttons_at(10, 0), set(1), buttons_at(400, 1), set(0), buttons_at(401, 0)}}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

TEST(MouseDriverButtons, AChangeIsReportedOnlyWhenTheStateChanges) {
  MouseDriver mouse{MouseDriver::Motion::kFollowsCursor};
  EXPECT_FALSE(mouse.set_buttons(0));
  EXPECT_TRUE(mouse.set_buttons(1));
  EXPECT_FALSE(mouse.set_buttons(1));
  EXPECT_EQ(mouse.buttons(), 1);
}

}  // namespace
}  // namespace hosts
