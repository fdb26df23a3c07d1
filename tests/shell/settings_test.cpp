// The settings and colour screens, driven by clicks through the script host.
#include <gtest/gtest.h>

#include <string>

#include "harness/scenario.h"
#include "tests/shell/both_programs.h"

namespace {

using scenario::json_number;
using scenario::json_string;

class Settings : public scenario_test::BothPrograms {};
INSTANTIATE_TEST_SUITE_P(BothPrograms, Settings, scenario_test::kBothPrograms,
                         scenario_test::program_name);

constexpr long kInProgress = 0x10;

TEST_P(Settings, EachOptionToggleFlipsItsBitAndAbandonsTheGameInProgress) {
  struct Case {
    const char* scenario;
    long bit;
  };
  const Case cases[] = {{"settings_toggle_reserve", 0x20},
                        {"settings_toggle_compaction", 0x40},
                        {"settings_toggle_score", 0x80},
                        {"settings_toggle_clock", 0x100},
                        {"settings_toggle_clock_twice", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    scenario::Run run = run_scenario(c.scenario);
    long before = json_number(run.read("before.json"), "options");
    std::string after = run.read("after.json");
    ASSERT_TRUE(before & kInProgress);
    EXPECT_EQ(json_string(after, "screen"), "main_menu");
    EXPECT_EQ(json_number(after, "options"), (before ^ c.bit) & ~kInProgress);
  }
}

TEST_P(Settings, TheShapeAlreadyChosenAndTrainingKeepTheGameResumable) {
  scenario::Run run = run_scenario("settings_same_shape_and_training");
  EXPECT_TRUE(json_number(run.read("after.json"), "options") & kInProgress);
}

TEST_P(Settings, AnotherShapeAbandonsTheGameAndIsAppliedAtTheNextStart) {
  scenario::Run run = run_scenario("settings_other_shape");
  std::string menu = run.read("menu.json");
  EXPECT_FALSE(json_number(menu, "options") & kInProgress);
  EXPECT_EQ(json_number(menu, "shape"), 0) << "the shape changes only when a game is dealt";
  EXPECT_EQ(json_number(run.read("game.json"), "shape"), 1);
}

TEST_P(Settings, TwoColoursStayOnAndHexagonsSwitchOnTheFirstColourThatIsOff) {
  scenario::Run two = run_scenario("settings_colour_minimums");
  std::string state = two.read("two.json");
  EXPECT_EQ(json_number(state, "colour_count"), 2);
  EXPECT_EQ(json_number(state, "options") & 0x7E00, 0x0600);

  std::string hex = two.read("hex.json");
  EXPECT_EQ(json_number(hex, "colour_count"), 3);
  EXPECT_EQ(json_number(hex, "options") & 0x7E00, 0x0E00) << "colour 3 comes back on";

  std::string three = two.read("three.json");
  EXPECT_EQ(json_number(three, "colour_count"), 3) << "three colours is the hexagons' minimum";
  EXPECT_EQ(json_number(three, "options") & 0x7E00, 0x0E00);
}

TEST_P(Settings, AColourSwitchedBackOnCountsAgain) {
  scenario::Run run = run_scenario("settings_colour_back_on");
  std::string after = run.read("after.json");
  EXPECT_EQ(json_number(after, "colour_count"), 5);
  EXPECT_EQ(json_number(after, "options"), 0xFE00 & ~0x0400);
}

TEST_P(Settings, AButtonHeldFromTheMainMenuDoesNotActOnTheSettingsScreen) {
  scenario::Run run = run_scenario("settings_button_held");
  EXPECT_EQ(json_string(run.read("settings.json"), "screen"), "settings");
  EXPECT_EQ(json_number(run.read("game.json"), "shape"), 0);
}

}  // namespace
