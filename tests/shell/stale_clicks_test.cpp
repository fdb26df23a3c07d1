// A click made while the game reads no button (a disk prompt or a disk-error message waiting for
// a key, name entry) has no later effect: the run with it ends exactly as the run without it,
// however the mouse was moved meanwhile. The game reads the buttons as a state, so only a button
// still held when it reads again would count.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "harness/saved_records.h"
#include "harness/scenario.h"
#include "play/shapes.h"
#include "tests/shell/dialog_support.h"

namespace {

using dialog_test::SaveFolder;

struct StaleClickCase {
  const char* name;
  std::vector<std::string> saves;  // saved games in the folder
  bool read_only;                  // the folder cannot be written: saving meets the disk error
  std::string before;              // up to the wait where the game reads no button
  std::string motion;              // the mouse moved meanwhile (both runs)
  std::string after;               // what the player does next
};

void PrintTo(const StaleClickCase& c, std::ostream* os) {
  *os << c.name;
}

// A quick click, and one held for a tick as a `click` holds it, each with the same time passing
// without it.
struct Click {
  std::string lines;
  std::string without;
};
const std::vector<Click> kClicks = {{"press\nrelease\n", ""},
                                    {"press\nwait 1\nrelease\n", "wait 1\n"}};

struct Outcome {
  int exit_status = -1;
  std::string state;
  std::string sound;
  std::vector<std::string> files;
};

Outcome run(const StaleClickCase& c, const std::string& name, const std::string& click) {
  SaveFolder folder(name);
  const play::GameState& game = saved_records::hand_made_record(play::kLargeSquares);
  for (const std::string& save : c.saves) folder.put(save + ".mem", game);
  namespace fs = std::filesystem;
  fs::perms shared = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  if (!c.read_only) shared |= fs::perms::owner_write;
  fs::permissions(folder.path(), shared);
  std::string script = c.before + c.motion + click + "wait 3\n" + c.after + "state end.json\n";
#ifdef _WIN32
  scenario::Run ran = scenario::run_script(name, script, {}, folder.path());
#else
  scenario::Run ran = c.read_only ? dialog_test::run_unprivileged(name, script, folder.path())
                                  : scenario::run_script(name, script, {}, folder.path());
#endif
  Outcome outcome{ran.exit_status, ran.read("end.json"), ran.read("sound.log"), {}};
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
    outcome.files.push_back(entry.path().filename().string());
  }
  std::sort(outcome.files.begin(), outcome.files.end());
  return outcome;
}

class StaleClick : public ::testing::TestWithParam<StaleClickCase> {};

TEST_P(StaleClick, EndsAsIfItHadNotBeenMade) {
  const StaleClickCase& c = GetParam();
#ifdef _WIN32
  if (c.read_only) GTEST_SKIP() << "a folder without its owner's write right is still written";
#endif
  for (std::size_t i = 0; i < kClicks.size(); ++i) {
    std::string name = std::string(c.name) + "_" + std::to_string(i);
    Outcome plain = run(c, name + "_plain", kClicks[i].without);
    ASSERT_EQ(plain.exit_status, 0);
    ASSERT_FALSE(plain.state.empty()) << "the plain run ends where its state is written";
    Outcome clicked = run(c, name + "_click", kClicks[i].lines);
    EXPECT_EQ(clicked.exit_status, 0) << kClicks[i].lines;
    EXPECT_EQ(clicked.state, plain.state) << kClicks[i].lines;
    EXPECT_EQ(clicked.sound, plain.sound) << kClicks[i].lines;
    EXPECT_EQ(clicked.files, plain.files) << kClicks[i].lines;
  }
}

const std::string kSaveDiskPrompt = "wait 90\nclick 158 60\nwait 5\n";
const std::string kKey = "key space\nwait 10\n";

INSTANTIATE_TEST_SUITE_P(
    Waits, StaleClick,
    ::testing::Values(
        // The pointer rests on the save button, over the dialog's third row.
        StaleClickCase{
            "SaveDiskPrompt", {"ALPHA", "BRAVO", "CHARLIE"}, false, kSaveDiskPrompt, "", kKey},
        // Saved, then the mouse moved to where the main menu's quit button will be.
        StaleClickCase{
            "ProgramDiskPrompt",
            {},
            false,
            dialog_test::open_dialog(true) + dialog_test::type_name("GAME") + dialog_test::kOk,
            "move 190 -190\n",
            "key space\nwait 20\n"},
        // The failed save's message; the pointer still on "ok".
        StaleClickCase{"DiskErrorMessage",
                       {"OLD"},
                       true,
                       dialog_test::open_dialog(true) + dialog_test::type_name("OLD") +
                           "click 135 155\nwait 10\n",
                       "",
                       kKey + "point 300 190\nwait 5\n"},
        // Typing a name; the mouse moved from the name field onto "ok".
        StaleClickCase{"NameEntry",
                       {},
                       false,
                       kSaveDiskPrompt + "key space\nwait 5\nclick 100 187\nwait 5\ntype ga\n",
                       "move 70 -64\n",
                       "type me\nkey enter\nwait 10\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The `click X Y` line of a swap as a quick click: the press seen by one poll, the release
// handed over at the next wait.
std::string quick_click_for_swap(int a, int b) {
  std::string click = scenario::click_for_swap(a, b);
  return "point" + click.substr(click.find(' '), click.size() - click.find(' ') - 1) +
         "\npress\npass\nrelease\n";
}

std::string record_after(const std::string& name, const std::string& moves) {
  scenario::Run run =
      scenario::run_script(name, "time 10:00:00.00\nwait 90\nclick 78 60\nwait 20\n" + moves +
                                     "wait 40\nrecord end.rec\n");
  EXPECT_EQ(run.exit_status, 0);
  return run.read("end.rec");
}

// A quick click on the board swaps as a held one does; one made while the swap is animated, where
// the play loop reads no button, is not acted on once the animation ends.
TEST(QuickClick, OnTheBoardSwapsAndOneDuringTheSwapsAnimationHasNoEffect) {
  std::string dealt = record_after("quick_click_none", "");
  std::string held = record_after("quick_click_held", scenario::click_for_swap(14, 15));
  std::string quick = record_after("quick_click_quick", quick_click_for_swap(14, 15));
  ASSERT_EQ(held.size(), 6654u);
  EXPECT_NE(held, dealt);
  EXPECT_EQ(quick, held);
  // The mouse moves meanwhile from cells 14 and 15 to the swap of cells 100 and 101.
  std::string during = record_after("quick_click_during",
                                    quick_click_for_swap(14, 15) + "move 64 224\npress\nrelease\n");
  EXPECT_EQ(during, held);
  EXPECT_NE(record_after("quick_click_after", quick_click_for_swap(14, 15) + "wait 40\n" +
                                                  quick_click_for_swap(100, 101)),
            held)
      << "the second swap, made once the first is over, is played";
}

}  // namespace
