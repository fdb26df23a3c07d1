// The window host's queue of input: handed to the program at its waits up to the first event it
// must see before the next, so that each click and key is read on its own poll.
#include "hosts/sdl/input_queue.h"

#include <gtest/gtest.h>

#include "hosts/common/key_map.h"

namespace hosts::sdl {
namespace {

constexpr std::uint16_t kLeft = 1;

class InputQueueTest : public ::testing::Test {
 protected:
  MouseDriver mouse{MouseDriver::Motion::kFollowsCursor};
  KeyboardInput keyboard;
  int fullscreen_toggles = 0;
  int typed = 0;
  // A window where each point is two half pixels each way; no pad does anything the program
  // sees.
  InputQueue queue{{mouse, keyboard,
                    [](WindowPoint p) {
                      return HalfPixel{p.x * 2, p.y * 2};
                    },
                    [this] { ++fullscreen_toggles; }, [](const PadEvent&) { return false; },
                    [this] { ++typed; }}};
};

KeyEvent pressed(int usage) {
  KeyEvent key;
  key.usb_usage = usage;
  key.pressed = true;
  return key;
}

TEST_F(InputQueueTest, EachButtonChangeIsHandedOverOnItsOwnWithTheMotionBeforeIt) {
  queue.push(InputQueue::Motion{{10, 10}});
  queue.push(InputQueue::Button{{20, 20}, kLeft, true});
  queue.push(InputQueue::Motion{{30, 30}});
  queue.push(InputQueue::Button{{30, 30}, kLeft, false});

  EXPECT_TRUE(queue.hand_over(nullptr));
  EXPECT_EQ(mouse.position(), (HalfPixel{40, 40}));
  EXPECT_EQ(mouse.buttons(), kLeft);

  EXPECT_TRUE(queue.hand_over(nullptr));
  EXPECT_EQ(mouse.position(), (HalfPixel{60, 60}));
  EXPECT_EQ(mouse.buttons(), 0);

  EXPECT_FALSE(queue.hand_over(nullptr)) << "nothing left";
}

TEST_F(InputQueueTest, MotionDroppedBeforeAWarpIsNeverSeen) {
  queue.push(InputQueue::Motion{{5, 5}});
  queue.drop_motion();
  EXPECT_FALSE(queue.hand_over(nullptr));
  EXPECT_EQ(mouse.position(), MouseDriver::kGameStart);

  queue.push(InputQueue::Motion{{5, 5}});
  EXPECT_TRUE(queue.hand_over(nullptr)) << "a move alone is a change the program can see";
  EXPECT_EQ(mouse.position(), (HalfPixel{10, 10}));
}

// A button the game has no bit for, a press of a button already down and the fullscreen key
// change nothing the program reads, so the hand-over goes on to the key behind them.
TEST_F(InputQueueTest, InputTheProgramCannotSeeDoesNotEndTheHandOver) {
  queue.push(InputQueue::Button{{1, 1}, kLeft, true});
  ASSERT_TRUE(queue.hand_over(nullptr));
  queue.push(InputQueue::Button{{1, 1}, 0, true});
  queue.push(InputQueue::Button{{1, 1}, kLeft, true});
  queue.push(pressed(usb::kF11));
  queue.push(pressed(usb::kEnter));
  queue.push(pressed(usb::kEscape));

  EXPECT_TRUE(queue.hand_over(nullptr));
  EXPECT_EQ(fullscreen_toggles, 1);
  ASSERT_TRUE(keyboard.bios_key_available());
  EXPECT_EQ(keyboard.bios_read_key() & 0xFF, 0x0D) << "Enter";
  EXPECT_EQ(typed, 1) << "the fullscreen key typed nothing";
  EXPECT_FALSE(keyboard.bios_key_available()) << "Escape waits for the next hand-over";

  EXPECT_TRUE(queue.hand_over(nullptr));
  EXPECT_EQ(keyboard.bios_read_key() & 0xFF, 0x1B);
}

}  // namespace
}  // namespace hosts::sdl
