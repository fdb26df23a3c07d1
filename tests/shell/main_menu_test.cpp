// The start-up and the main menu, driven through the script host.
#include <gtest/gtest.h>

#include "tests/shell/scenario.h"

namespace {

using scenario::json_number;
using scenario::json_string;
using scenario::run_script;

TEST(MainMenu, QuitRectangleEndsTheProgramWithStatusZero) {
  scenario::Run run = run_script("quit",
                                 "wait 80\nstate menu.json\nclick 230 60\nwait 5\n"
                                 "state never.json\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(json_string(run.read("menu.json"), "screen"), "main_menu");
  EXPECT_TRUE(run.read("never.json").empty()) << "the program went on after quitting";
}

TEST(MainMenu, ClicksOutsideTheRectanglesOrOnTheirExcludedEdgesDoNothing) {
  // Gap between two buttons, the excluded right edge, the excluded bottom edge, and far away.
  scenario::Run run = run_script("edges",
                                 "wait 80\nclick 97 60\nclick 96 40\nclick 62 82\n"
                                 "click 300 150\nclick 61 60\nclick 256 50\nstate after.json\n");
  EXPECT_EQ(run.exit_status, 0);
  std::string state = run.read("after.json");
  EXPECT_EQ(json_string(state, "screen"), "main_menu");
  EXPECT_EQ(json_number(state, "options"), 0xFE00);
}

TEST(MainMenu, TheTopLeftCornerOfTheStartRectangleStartsAGame) {
  scenario::Run run = run_script("start", "wait 80\nclick 62 40\nwait 5\nstate after.json\n");
  std::string state = run.read("after.json");
  EXPECT_NE(json_string(state, "screen"), "main_menu");
  EXPECT_TRUE(json_number(state, "options") & 0x10) << "no game in progress";
}

TEST(MainMenu, TitlePicturesHoldAboutTwentySevenTicksEachAndAKeySkipsThem) {
  scenario::Run held =
      run_script("titles", "wait 50\nstate early.json\nwait 30\nstate menu.json\n");
  EXPECT_EQ(json_string(held.read("early.json"), "screen"), "start_up");
  EXPECT_EQ(json_string(held.read("menu.json"), "screen"), "main_menu");

  scenario::Run skipped =
      run_script("skip", "wait 2\nkey space\nwait 2\nkey space\nwait 10\nstate menu.json\n");
  EXPECT_EQ(json_string(skipped.read("menu.json"), "screen"), "main_menu");
}

TEST(MainMenu, KeypadMovesThePointerFasterWhileHeldAndRestartsAfterRelease) {
  // Keypad 6 (4Dh): 3, 6, 9 half pixels on successive ticks from x = 320 half pixels.
  scenario::Run run = run_script("keypad",
                                 "nomouse\nwait 80\n"
                                 "scan 4D\nwait 1\nstate a.json\nwait 1\nstate b.json\n"
                                 "wait 1\nstate c.json\nscan CD\nwait 2\n"
                                 "scan 4D\nwait 1\nstate d.json\nscan CD\nwait 2\n");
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
