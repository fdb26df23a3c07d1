#include "services/widgets.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/services/services_fixture.h"

namespace services_test {
namespace {

using services::kButton128;
using services::kButton16;
using services::kButton32;
using services::kButton48;
using services::kButton64;
using services::Widget;

// A title and the "new"/"back" choice under it.
const Widget kChoice[] = {
    {.id = 0, .x = 40, .y = 4, .shape = &kButton128, .label_x = 88, .label_y = 8, .sprite = 82},
    {.id = 1, .x = 40, .y = 68, .shape = &kButton64, .label_x = 62, .label_y = 73, .text = "new"},
    {.id = 2,
     .x = 104,
     .y = 68,
     .shape = &kButton64,
     .label_x = 120,
     .label_y = 73,
     .text = "back"},
};

struct Drawn {
  int sprite;
  int x;
  int y;
  bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  return out << "{" << d.sprite << " at " << d.x << "," << d.y << "}";
}

// The mouse button goes down after `press_after` idle turns and up after `release_after`.
class ClickingMachine : public testing_support::FakeMachine {
 public:
  std::uint64_t press_after = 0;
  std::uint64_t release_after = ~std::uint64_t{0};
  std::uint16_t mouse_buttons() override {
    return idle_calls >= press_after && idle_calls < release_after ? 1 : 0;
  }
};

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.services.pointer.start(true);
    rig.services.pointer.show();
    rig.display.calls.clear();
  }
  // Moves the mouse so that the next poll puts the pointer at (x, y), from (from_x, from_y).
  void queue_move(int from_x, int from_y, int x, int y) {
    rig.machine.motions.push_back(
        {static_cast<std::int16_t>(2 * (x - from_x)), static_cast<std::int16_t>(2 * (y - from_y))});
  }
  std::vector<Drawn> font_blits() const {
    std::vector<Drawn> out;
    for (const display::BlitRequest& b : rig.display.blits()) {
      if (b.sheet == &rig.sheets.font) out.push_back({b.sprite, b.x, b.y});
    }
    return out;
  }

  BasicRig<ClickingMachine> rig;
};

TEST(WidgetAt, FindsTheFirstClickableBodyUnderThePoint) {
  struct Case {
    int px;
    int py;
    int id;  // -1: none
  };
  const Case cases[] = {
      {50, 10, -1},                // the title is not clickable
      {40, 68, 1},                 // left and top edges belong to the button
      {103, 83, 1}, {104, 68, 2},  // x + width is the next button
      {167, 75, 2}, {168, 75, -1}, {120, 84, -1}, {39, 70, -1},
  };
  for (const Case& c : cases) {
    const Widget* hit = services::widget_at(kChoice, c.px, c.py);
    EXPECT_EQ(hit == nullptr ? -1 : hit->id, c.id) << c.px << "," << c.py;
  }

  const Widget overlapping[] = {
      {.id = 0, .x = 40, .y = 20, .shape = &kButton128},
      {.id = 5, .x = 40, .y = 20, .shape = &kButton128},
      {.id = 6, .x = 40, .y = 20, .shape = &kButton32},
  };
  EXPECT_EQ(services::widget_at(overlapping, 50, 25), &overlapping[1]);
}

TEST_F(WidgetsTest, ScreenDrawsBodiesAndLabelsWithThePointerHidden) {
  services::draw_widget_screen(rig.services, kChoice);
  EXPECT_EQ(rig.display.calls.front().kind, "restore");
  EXPECT_EQ(rig.display.calls[rig.display.calls.size() - 2].kind, "save");
  EXPECT_EQ(font_blits(), (std::vector<Drawn>{{67, 40, 4},
                                              {82, 88, 8},
                                              {66, 40, 68},
                                              {24, 62, 73},
                                              {15, 70, 73},
                                              {33, 78, 73},
                                              {66, 104, 68},
                                              {12, 120, 73},
                                              {11, 128, 73},
                                              {13, 136, 73},
                                              {21, 144, 73}}));
  EXPECT_TRUE(rig.services.pointer.shown());
}

TEST_F(WidgetsTest, PressedAndRaisedLooksCoverEverySegment) {
  rig.machine.release_after = 0;
  for (const services::ButtonShape* shape :
       {&kButton16, &kButton32, &kButton48, &kButton64, &kButton128}) {
    const Widget w{.id = 3, .x = 40, .y = 100, .shape = shape};
    const int n = shape->segments;
    std::vector<Drawn> pressed;
    std::vector<Drawn> raised{{70, 40, 100}};
    for (int k = 0; k < n; ++k) pressed.push_back({68, 40 + 16 * k, 100});
    for (int k = 1; k < n; ++k) raised.push_back({71, 40 + 16 * k, 100});
    pressed.push_back({69, 40 + 16 * n - 1, 101});
    raised.push_back({72, 40 + 16 * n - 1, 101});

    rig.display.calls.clear();
    services::press_widget(rig.services, w);
    EXPECT_EQ(font_blits(), pressed) << shape->width;
    rig.display.calls.clear();
    services::release_widget(rig.services, w);
    EXPECT_EQ(font_blits(), raised) << shape->width;
    EXPECT_TRUE(rig.services.pointer.shown());
  }
}

TEST_F(WidgetsTest, ClickOnATitleDoesNothingAndSlidingOntoAButtonPressesIt) {
  queue_move(160, 100, 50, 10);
  queue_move(50, 10, 110, 70);
  const Widget& pressed = services::run_widget_screen(rig.services, kChoice);
  EXPECT_EQ(&pressed, &kChoice[2]);
  EXPECT_EQ(rig.services.pointer.x(), 110);
  std::vector<Drawn> drawn = font_blits();
  ASSERT_GE(drawn.size(), 5u);
  EXPECT_EQ(std::vector<Drawn>(drawn.end() - 5, drawn.end()),
            (std::vector<Drawn>{
                {68, 104, 68}, {68, 120, 68}, {68, 136, 68}, {68, 152, 68}, {69, 167, 69}}));
  // Only the "back" button was drawn pressed.
  int pressed_segments = 0;
  for (const Drawn& d : drawn) pressed_segments += d.sprite == 68;
  EXPECT_EQ(pressed_segments, 4);
}

TEST_F(WidgetsTest, ClickLoopIdlesOnlyWhenThePointerStandsStill) {
  services::draw_widget_screen(rig.services, kChoice);
  rig.machine.press_after = 3;
  queue_move(160, 100, 50, 70);
  queue_move(50, 70, 52, 70);
  queue_move(52, 70, 54, 70);
  const Widget& pressed = services::widget_click_loop(rig.services, kChoice);
  EXPECT_EQ(&pressed, &kChoice[1]);
  // Each move waited its tick; an idle turn on top would have let the button in a move early.
  EXPECT_EQ(rig.services.pointer.x(), 54);
  EXPECT_EQ(rig.machine.idle_calls, 3u);

  rig.machine.press_after = 6;
  services::widget_click_loop(rig.services, kChoice);
  EXPECT_EQ(rig.machine.idle_calls, 6u);
}

TEST_F(WidgetsTest, ReleaseWaitsForTheButtonToComeUp) {
  rig.machine.release_after = 5;
  services::release_widget(rig.services, kChoice[1]);
  EXPECT_EQ(rig.machine.idle_calls, 5u);
  EXPECT_EQ(font_blits().front(), (Drawn{70, 40, 68}));
}

TEST_F(WidgetsTest, PointerMovesOnceATickWhileTheReleaseIsAwaited) {
  rig.machine.release_after = 4;
  for (int move = 0; move < 3; ++move) rig.machine.motions.push_back({2, 0});
  std::uint32_t before = rig.machine.tick_count();
  rig.services.pointer.wait_release();
  EXPECT_EQ(rig.services.pointer.x(), 163);
  // Three moves of one tick each, then one idle turn until the button comes up.
  EXPECT_EQ(rig.machine.tick_count() - before, 4u);
}

TEST_F(WidgetsTest, ReleaseAfterPauseShowsThePressedLookForFourTicks) {
  rig.machine.release_after = 0;
  std::uint32_t before = rig.machine.tick_count();
  services::release_widget_after_pause(rig.services, kChoice[1]);
  EXPECT_EQ(rig.machine.tick_count() - before, 4u);
  EXPECT_EQ(font_blits().size(), 5u);
}

}  // namespace
}  // namespace services_test
