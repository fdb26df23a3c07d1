// The settings and colour screens, driven by clicks through the script host.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/scenario.h"

namespace {

using scenario::json_number;
using scenario::json_string;
using scenario::run_script;

constexpr long kInProgress = 0x10;

// From the main menu: settings, the given clicks, then through the colour screen (where the
// colour clicks happen) back to the main menu, and a state dump there.
std::string settings_visit(const std::string& settings_clicks, const std::string& colour_clicks) {
  return "click 118 60\nwait 10\n" + settings_clicks + "click 300 85\nwait 10\n" + colour_clicks +
         "click 300 80\nwait 10\n";
}

const std::string kMenu = "wait 80\n";
// Start a game, then leave it with the end button and the "menu" button.
const std::string kStartAndLeave =
    "click 70 60\nwait 10\nclick 280 100\nwait 10\nclick 60 44\n"
    "wait 10\n";

// Inside the click boxes of the choices (35 x 26 at each record's corner).
const std::string kReserve = "click 150 66\n";
const std::string kScore = "click 190 66\n";
const std::string kClock = "click 232 66\n";
const std::string kCompaction = "click 232 39\n";
const std::string kLarge = "click 68 39\n";
const std::string kSmall = "click 110 39\n";
const std::string kHexagons = "click 190 39\n";
const std::string kTraining = "click 110 66\n";
std::string colour(int k) {
  const int xs[] = {68, 134, 200, 68, 134, 200};
  const int ys[] = {39, 39, 39, 66, 66, 66};
  return "click " + std::to_string(xs[k - 1]) + " " + std::to_string(ys[k - 1]) + "\n";
}

TEST(Settings, EachOptionToggleFlipsItsBitAndAbandonsTheGameInProgress) {
  struct Case {
    const char* name;
    std::string clicks;
    long bit;
  };
  const Case cases[] = {{"reserve", kReserve, 0x20},
                        {"compaction", kCompaction, 0x40},
                        {"score", kScore, 0x80},
                        {"clock", kClock, 0x100},
                        {"clock twice", kClock + kClock, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scenario::Run run = run_script(std::string("toggle-") + c.name[0],
                                   kMenu + kStartAndLeave + "state before.json\n" +
                                       settings_visit(c.clicks, "") + "state after.json\n");
    long before = json_number(run.read("before.json"), "options");
    std::string after = run.read("after.json");
    ASSERT_TRUE(before & kInProgress);
    EXPECT_EQ(json_string(after, "screen"), "main_menu");
    EXPECT_EQ(json_number(after, "options"), (before ^ c.bit) & ~kInProgress);
  }
}

TEST(Settings, TheShapeAlreadyChosenAndTrainingKeepTheGameResumable) {
  scenario::Run run =
      run_script("keep", kMenu + kStartAndLeave + settings_visit(kLarge + kTraining, "") +
                             "state after.json\n");
  EXPECT_TRUE(json_number(run.read("after.json"), "options") & kInProgress);
}

TEST(Settings, AnotherShapeAbandonsTheGameAndIsAppliedAtTheNextStart) {
  scenario::Run run = run_script("shape", kMenu + kStartAndLeave + settings_visit(kSmall, "") +
                                              "state menu.json\nclick 70 60\nwait 10\n"
                                              "state game.json\n");
  std::string menu = run.read("menu.json");
  EXPECT_FALSE(json_number(menu, "options") & kInProgress);
  EXPECT_EQ(json_number(menu, "shape"), 0) << "the shape changes only when a game is dealt";
  EXPECT_EQ(json_number(run.read("game.json"), "shape"), 1);
}

TEST(Settings, TwoColoursStayOnAndHexagonsSwitchOnTheFirstColourThatIsOff) {
  // Colours 3..6 off leaves two; neither can then be switched off.
  scenario::Run two = run_script(
      "two", kMenu +
                 settings_visit(
                     "", colour(3) + colour(4) + colour(5) + colour(6) + colour(1) + colour(2)) +
                 "state two.json\n" + settings_visit(kHexagons, "") + "state hex.json\n" +
                 settings_visit("", colour(1) + colour(2) + colour(3)) + "state three.json\n");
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

TEST(Settings, AColourSwitchedBackOnCountsAgain) {
  scenario::Run run =
      run_script("colour", kMenu + settings_visit("", colour(6) + colour(6) + colour(2)) +
                               "state after.json\n");
  std::string after = run.read("after.json");
  EXPECT_EQ(json_number(after, "colour_count"), 5);
  EXPECT_EQ(json_number(after, "options"), 0xFE00 & ~0x0400);
}

TEST(Settings, AButtonHeldFromTheMainMenuDoesNotActOnTheSettingsScreen) {
  // (118, 45) is on the settings button and, on the next screen, on the small-squares radio.
  scenario::Run run = run_script("held", kMenu +
                                             "point 118 45\npress\nwait 30\nrelease\n"
                                             "wait 5\nstate settings.json\n"
                                             "click 300 85\nwait 10\nclick 300 80\n"
                                             "wait 10\nclick 70 60\nwait 10\n"
                                             "state game.json\n");
  EXPECT_EQ(json_string(run.read("settings.json"), "screen"), "settings");
  EXPECT_EQ(json_number(run.read("game.json"), "shape"), 0);
}

}  // namespace
