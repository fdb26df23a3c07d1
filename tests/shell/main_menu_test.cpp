// The start-up and the main menu, driven through the script host.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/scenario.h"
#include "tests/shell/both_programs.h"

namespace {

using scenario::json_number;
using scenario::json_string;

class MainMenu : public scenario_test::BothPrograms {};
INSTANTIATE_TEST_SUITE_P(BothPrograms, MainMenu, scenario_test::kBothPrograms,
                         scenario_test::program_name);

TEST_P(MainMenu, QuitRectangleEndsTheProgramWithStatusZero) {
  scenario::Run run = run_scenario("main_menu_quit");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(json_string(run.read("menu.json"), "screen"), "main_menu");
  EXPECT_TRUE(run.read("never.json").empty()) << "the program went on after quitting";
}

TEST_P(MainMenu, ClicksOutsideTheRectanglesOrOnTheirExcludedEdgesDoNothing) {
  scenario::Run run = run_scenario("main_menu_edges");
  EXPECT_EQ(run.exit_status, 0);
  std::string state = run.read("after.json");
  EXPECT_EQ(json_string(state, "screen"), "main_menu");
  EXPECT_EQ(json_number(state, "options"), 0xFE00);
}

TEST_P(MainMenu, TheTopLeftCornerOfTheStartRectangleStartsAGame) {
  scenario::Run run = run_scenario("main_menu_start_corner");
  std::string state = run.read("after.json");
  EXPECT_NE(json_string(state, "screen"), "main_menu");
  EXPECT_TRUE(json_number(state, "options") & 0x10) << "no game in progress";
}

TEST_P(MainMenu, TitlePicturesHoldAboutTwentySevenTicksEachAndAKeySkipsThem) {
  scenario::Run held = run_scenario("main_menu_titles_held");
  EXPECT_EQ(json_string(held.read("early.json"), "screen"), "start_up");
  EXPECT_EQ(json_string(held.read("menu.json"), "screen"), "main_menu");

  scenario::Run skipped = run_scenario("main_menu_titles_skipped");
  EXPECT_EQ(json_string(skipped.read("menu.json"), "screen"), "main_menu");
}

TEST_P(MainMenu, KeypadMovesThePointerFasterWhileHeldAndRestartsAfterRelease) {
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

TEST_P(MainMenu, ThePointerStopsAtItsProgramsLastPosition) {
  scenario::Run run = run_scenario("main_menu_pointer_corner");
  ASSERT_EQ(run.exit_status, 0);
  const display::ProgramDescription& program = scenario::description(this->program());
  std::string corner = run.read("corner.json");
  EXPECT_EQ(json_number(corner, "x", "pointer"), program.pointer_max_x);
  EXPECT_EQ(json_number(corner, "y", "pointer"), program.pointer_max_y);
  // The half-pixel position stopped at 639, 399 in both programs: 100 and 60 mickeys back.
  std::string back = run.read("back.json");
  EXPECT_EQ(json_number(back, "x", "pointer"), std::min((639 - 100) / 2, program.pointer_max_x));
  EXPECT_EQ(json_number(back, "y", "pointer"), std::min((399 - 60) / 2, program.pointer_max_y));
}

}  // namespace
