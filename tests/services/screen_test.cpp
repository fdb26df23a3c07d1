#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/services.h"
#include "tests/services/services_fixture.h"

namespace services_test {
namespace {

// Records the tick of every clock call and of every blit, to see the frames' pace.
class PacedClock final : public services::ClockTicker {
 public:
  explicit PacedClock(testing_support::FakeMachine& machine) : machine_(machine) {}
  std::vector<std::uint32_t> ticks;
  void clock_tick() override { ticks.push_back(machine_.tick_count()); }
  machine::Until next_change() override { return machine::Until::tick(machine_.tick_count() + 1); }

 private:
  testing_support::FakeMachine& machine_;
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.services.pointer.start(true);
    rig.services.pointer.show();
    rig.display.calls.clear();
  }
  ServicesRig rig;
};

TEST_F(ScreenTest, ThreeFramesTwoTicksApartWithTheClockRunning) {
  PacedClock clock(rig.machine);
  std::uint32_t start = rig.machine.tick_count();
  services::animate_three_frames(rig.services, clock, 40, 208, 100);

  std::vector<display::BlitRequest> blits = rig.display.blits();
  ASSERT_EQ(blits.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(blits[i].sheet, &rig.sheets.side_panel);
    EXPECT_EQ(blits[i].sprite, 41 + i);
    EXPECT_EQ(blits[i].x, 208);
    EXPECT_EQ(blits[i].y, 100);
  }
  // Two waits of two ticks each; the third frame is not waited for.
  EXPECT_EQ(rig.machine.tick_count() - start, 4u);
  ASSERT_FALSE(clock.ticks.empty());
  EXPECT_EQ(clock.ticks.front(), start);
  EXPECT_EQ(clock.ticks.back(), start + 4);
  EXPECT_EQ(rig.display.calls.front().kind, "restore");
  EXPECT_FALSE(rig.services.pointer.shown());
}

TEST_F(ScreenTest, ScreenWideDrawingHidesThePointerAroundItself) {
  services::clear_screen(rig.services);
  EXPECT_EQ(rig.display.kinds(), (std::vector<std::string>{"restore", "clear", "save", "blit"}));
  rig.display.calls.clear();
  services::fill_screen(rig.services);
  EXPECT_EQ(rig.display.kinds(), (std::vector<std::string>{"restore", "fill", "save", "blit"}));
  rig.display.calls.clear();
  services::blank_screen(rig.services);
  EXPECT_EQ(rig.display.kinds(),
            (std::vector<std::string>{"restore", "clear", "save", "blit", "black_out"}));
  EXPECT_TRUE(rig.services.pointer.shown());

  rig.services.pointer.hide();
  rig.display.calls.clear();
  services::blank_screen(rig.services);
  EXPECT_EQ(rig.display.kinds(), (std::vector<std::string>{"clear", "black_out"}));
}

}  // namespace
}  // namespace services_test
