// The start-up and the main menu, driven through the script host.
#include <gtest/gtest.h>

#include "harness/scenario.h"

namespace {

using scenario::json_number;
using scenario::json_string;
using scenario::run_scenario;

TEST(MainMenu, QuitRectangleEndsTheProgramWithStatusZero) {
  scenario::Run run = run_scenario("main_menu_quit");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(json_string(run.read("menu.json"), "screen"), "main_menu");
  EXPECT_TRUE(run.read("never.json").empty()) << "the program went on after quitting";
}

TEST(MainMenu, ClicksOutsideTheRectanglesOrOnTheirExcludedEdgesDoNothing) {
  scenario::Run run = run_scenario("main_menu_edges");
  EXPECT_EQ(run.exit_status, 0);
  std::string state = run.read("after.json");
  EXPECT_EQ(json_string(state, "screen"), "main_menu");
  EXPECT_EQ(json_number(state, "options"), 0xFE00);
}

TEST(MainMenu, TheTopLeftCornerOfTheStartRectangleStartsAGame) {
  scenario::Run run = run_scenario("main_menu_start_corner");
  std::string state = run.read("after.json");
  EXPECT_NE(json_string(state, "screen"), "main_menu");
  EXPECT_TRUE(json_number(state, "options") & 0x10) << "no game in progress";
}

TEST(MainMenu, TitlePicturesHoldAboutTwentySevenTicksEachAndAKeySkipsThem) {
  scenario::Run held = run_scenario("main_menu_titles_held");
  EXPECT_EQ(json_string(held.read("early.json"), "screen"), "start_up");
  EXPECT_EQ(json_string(held.read("menu.json"), "screen"), "main_menu");

  scenario::Run skipped = run_scenario("main_menu_titles_skipped");
  EXPECT_EQ(json_string(skipped.read("menu.json"), "screen"), "main_menu");
}

TEST(MainMenu, KeypadMovesThePointerFasterWhileHeldAndRestartsAfterRelease) {
  // Keypad 6 (4Dh): 3, 6, 9 half pixels on successive ticks from x = 320 half pixels.
  scenario::Run run = run_scenario("main_menu_keypad");
  ASSERT_EQ(run.exit_status, 0);
  long a = json_number(run.read("a.json"), "x", "pointer");
  long b = json_number(run.read("b.json"), "x", "pointer");
  long c = json_number(run.read("c.json"), "x", "pointer");
  long d = json_number(run.read("d.json"), "x", "pointer");
  // Half pixels are halved into pixels: 320+3 -> 161, +6 -> 164, +9 -> 169; after the release
  // the speed starts again at 3: 338+3 -> 170.
  EXPECT_EQ(a, 161);
  EXPECT_EQ(b, 164);
  EXPECT_EQ(c, 169);
  EXPECT_EQ(d, 170);
}

}  // namespace
