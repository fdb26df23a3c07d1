// The save and load dialogs through the script host, as a player drives them: the listing and
// its scrolling, the rows, typing a name, "ok" on both paths, the failure path, loads of the
// same and of another shape with the program-disk prompt, the running program's sound setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "harness/saved_records.h"
#include "harness/scenario.h"
#include "play/options.h"
#include "play/shapes.h"
#include "tests/shell/dialog_support.h"

namespace {

using dialog_test::DialogState;
using dialog_test::SaveFolder;
using scenario::json_number;
using scenario::json_string;

const play::GameState& played(int shape, bool clock) {
  static const std::vector<saved_records::Sample> samples = saved_records::played_records();
  for (const saved_records::Sample& s : samples) {
    if (s.state.shape() == shape && s.state.option(play::kOptClock) == clock &&
        !s.state.option(play::kOptCompetition)) {
      return s.state;
    }
  }
  throw std::runtime_error("no played record of that shape");
}

// One step of a dialog session and what the dialog shows after it.
struct Step {
  std::string lines;
  long top;
  std::vector<std::string> rows;  // the first rows; the others must be empty
  std::string name_field;
};

struct ListingCase {
  const char* name;
  std::vector<std::string> files;
  std::vector<Step> steps;
};

void PrintTo(const ListingCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<std::string> names(const char* prefix, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) {
    out.push_back(prefix + std::string(i < 10 ? "0" : "") + std::to_string(i));
  }
  return out;
}

std::vector<std::string> files_of(const std::vector<std::string>& listed) {
  std::vector<std::string> out;
  for (const std::string& name : listed) out.push_back(name + ".mem");
  return out;
}

std::vector<ListingCase> listing_cases() {
  std::vector<std::string> ten = names("F", 10);
  auto rows = [&](int from, int to) {
    return std::vector<std::string>(ten.begin() + from - 1, ten.begin() + to);
  };
  return {
      {"NoFile",
       {},
       {{"", 0, {}, ""},
        {dialog_test::press_row(1), 0, {}, ""},
        {dialog_test::kScrollDown, 0, {}, ""},
        {dialog_test::kScrollUp, 0, {}, ""}}},
      {"ThreeFiles",
       {"A.mem", "B.mem", "C.mem"},
       {{"", 0, {"A", "B", "C"}, ""},
        {dialog_test::press_row(4), 0, {"A", "B", "C"}, ""},
        {dialog_test::press_row(2), 0, {"A", "B", "C"}, "B"},
        {dialog_test::kScrollDown, 0, {"A", "B", "C"}, "B"}}},
      {"TenFilesScrollOneNameAPressBothWays",
       files_of(ten),
       {{"", 0, rows(1, 8), ""},
        {dialog_test::kScrollDown, 1, rows(2, 9), ""},
        {dialog_test::kScrollDown, 2, rows(3, 10), ""},
        {dialog_test::kScrollDown, 2, rows(3, 10), ""},
        {dialog_test::press_row(8), 2, rows(3, 10), "F10"},
        {dialog_test::kScrollUp, 1, rows(2, 9), "F10"},
        {dialog_test::kScrollUp, 0, rows(1, 8), "F10"},
        {dialog_test::kScrollUp, 0, rows(1, 8), "F10"},
        // Held for two seconds: one name, no repeat.
        {"point 55 155\npress\nwait 40\nrelease\nwait 5\n", 1, rows(2, 9), "F10"}}},
      {"OnlyNamesTheFontCanDrawAreListedInCapitals",
       {"abc.mem", "A B.mem", "NINELONGS.mem", "X-1.mem", ".HIDDEN.mem", "ok.MEM", "Z.txt"},
       {{"", 0, {"ABC", "OK"}, ""}, {dialog_test::press_row(3), 0, {"ABC", "OK"}, ""}}},
#ifndef _WIN32
      // Windows keeps names that differ only in case as one file.
      {"NamesThatDifferOnlyInCaseAreOneRow",
       {"abc.mem", "ABC.mem", "abc.MEM", "B.mem"},
       {{"", 0, {"ABC", "B"}, ""}, {dialog_test::press_row(3), 0, {"ABC", "B"}, ""}}},
#endif
  };
}

class Listing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Listing, RowsScrollingAndSelectionFollowTheFolder) {
  const ListingCase& c = GetParam();
  SaveFolder folder(c.name);
  for (const std::string& file : c.files) folder.put(file, played(play::kLargeSquares, false));
  std::filesystem::create_directory(folder.path() / "DIR.mem");
  std::string script = dialog_test::open_dialog(false);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    script += c.steps[i].lines + "state step" + std::to_string(i) + ".json\n";
  }
  scenario::Run run = scenario::run_script(c.name, script, {}, folder.path());
  ASSERT_EQ(run.exit_status, 0);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    std::string json = run.read("step" + std::to_string(i) + ".json");
    ASSERT_EQ(json_string(json, "screen"), "file_dialog");
    DialogState d = dialog_test::dialog_of(json);
    std::vector<std::string> expected = c.steps[i].rows;
    expected.resize(8);
    EXPECT_EQ(d.kind, "load");
    EXPECT_EQ(d.top, c.steps[i].top);
    EXPECT_EQ(d.rows, expected);
    EXPECT_EQ(d.name_field, c.steps[i].name_field);
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, Listing, ::testing::ValuesIn(listing_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypingCase {
  const char* name;
  std::string lines;
  std::string name_field;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
  *os << c.name;
}

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, TheNameFieldTakesDigitsAndCapitalsUpToEight) {
  scenario::Run run = scenario::run_script(
      GetParam().name, dialog_test::open_dialog(true) + GetParam().lines + "state typed.json\n");
  ASSERT_EQ(run.exit_status, 0);
  DialogState d = dialog_test::dialog_of(run.read("typed.json"));
  EXPECT_EQ(d.name_field, GetParam().name_field);
  EXPECT_FALSE(d.editing);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Typing,
    ::testing::Values(
        TypingCase{"SmallLettersAreRaised", dialog_test::type_name("abc"), "ABC"},
        TypingCase{"NineLettersKeepTheFirstEight", dialog_test::type_name("ABCDEFGHI"), "ABCDEFGH"},
        TypingCase{"DigitsAndLetters", dialog_test::type_name("2024x"), "2024X"},
        TypingCase{"BackspaceOnAnEmptyName",
                   "click 100 187\nwait 5\nkey backspace\nkey backspace\nkey a\nkey enter\n"
                   "wait 2\n",
                   "A"},
        TypingCase{"BackspaceTakesTheLastCharacter",
                   "click 100 187\nwait 5\ntype ab\nkey backspace\nkey c\nkey enter\nwait 2\n",
                   "AC"},
        TypingCase{"OtherKeysAreIgnored", dialog_test::type_name("-a. b#"), "AB"},
        TypingCase{"AnotherEntryGoesOnAfterTheName",
                   dialog_test::type_name("ab") + dialog_test::type_name("cd"), "ABCD"},
        // The button is not looked at while typing: only Enter ends the entry.
        TypingCase{"OnlyEnterEndsTheEntry",
                   "click 100 187\nwait 5\nkey a\npress\nwait 3\nrelease\nwait 3\nkey b\n"
                   "key escape\nkey enter\nwait 2\n",
                   "AB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileDialog, TheNameFieldShowsOnlyAListedNameChosenAfterALongerTypedOne) {
  SaveFolder folder("listed_after_typed");
  folder.put("A.mem", played(play::kLargeSquares, false));
  scenario::Run run =
      scenario::run_script("listed_after_typed",
                           dialog_test::open_dialog(false) + dialog_test::type_name("LONGNAME") +
                               dialog_test::press_row(1) +
                               "point 300 100\nwait 2\nstate chosen.json\n"
                               "screenshot chosen.png\n",
                           {}, folder.path());
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(dialog_test::dialog_of(run.read("chosen.json")).name_field, "A");
  dialog_test::Picture shot = dialog_test::read_picture(run.folder / "chosen.png");
  int ink_in_first_cell = 0;
  for (int y = 185; y < 193; ++y) {
    for (int x = 60; x < 68; ++x) ink_in_first_cell += shot.at(x, y) == dialog_test::kInk;
    for (int x = 68; x < 124; ++x) ASSERT_EQ(shot.at(x, y), dialog_test::kPaper) << x << "," << y;
  }
  EXPECT_GT(ink_in_first_cell, 5) << "the A is drawn";
}

// The dialog is drawn while the screen is blacked out; it must show, in the play colours.
TEST(FileDialog, IsSeenInThePlayColours) {
  scenario::Run run = scenario::run_script(
      "dialog_colours",
      dialog_test::open_dialog(true) + dialog_test::type_name("ab") + "screenshot dialog.png\n");
  dialog_test::Picture shot = dialog_test::read_picture(run.folder / "dialog.png");
  // The "ok" button's face, the name field's first letter, the title's blue.
  EXPECT_EQ(shot.at(160, 157), dialog_test::kPaper);
  EXPECT_EQ(shot.at(150, 190), dialog_test::kPaper);
  int ink = 0;
  int blue = 0;
  for (int y = 185; y < 193; ++y) {
    for (int x = 60; x < 76; ++x) ink += shot.at(x, y) == dialog_test::kInk;
  }
  for (int y = 8; y < 16; ++y) {
    for (int x = 88; x < 120; ++x) {
      std::uint32_t p = shot.at(x, y);
      blue += (p & 0xFF) > 0x80 && (p >> 16) < 0x80;
    }
  }
  EXPECT_GT(ink, 10);
  EXPECT_GT(blue, 10);
}

TEST(FileDialog, TheDiskPromptsAskForAKeyOnAFilledScreen) {
  scenario::Run run = scenario::run_script(
      "disk_prompts",
      "wait 90\nclick 158 60\nwait 5\nstate save_disk.json\nscreenshot save_disk.png\n"
      "wait 30\nstate still.json\nkey space\nwait 5\n" +
          dialog_test::kCancel + "state program_disk.json\nkey space\nwait 20\n" +
          "state menu.json\n");
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(json_string(run.read("save_disk.json"), "screen"), "save_disk_prompt");
  EXPECT_EQ(json_string(run.read("still.json"), "screen"), "save_disk_prompt");
  EXPECT_EQ(json_string(run.read("program_disk.json"), "screen"), "program_disk_prompt");
  EXPECT_EQ(json_string(run.read("menu.json"), "screen"), "main_menu");
  dialog_test::Picture shot = dialog_test::read_picture(run.folder / "save_disk.png");
  EXPECT_EQ(shot.at(10, 10), dialog_test::kPaper) << "the filled screen";
  int ink = 0;
  for (int y = 48; y < 72; ++y) {
    for (int x = 40; x < 224; ++x) ink += shot.at(x, y) == dialog_test::kInk;
  }
  EXPECT_GT(ink, 200) << "two lines of text";
}

struct FailureCase {
  const char* name;
  bool save;
  std::string lines;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class FailedOk : public ::testing::TestWithParam<FailureCase> {};

// A beep, the name emptied, the dialog still up, and the game as it was.
TEST_P(FailedOk, BeepsEmptiesTheNameAndLeavesTheGameAlone) {
  const FailureCase& c = GetParam();
  SaveFolder folder(c.name);
  play::GameState damaged = played(play::kLargeSquares, false);
  damaged.set_cell(3, 9);
  folder.put("BAD.mem", damaged);
  folder.put("SHORT.mem", played(play::kLargeSquares, false).bytes().first(100));
  play::GameState equal_pair = played(play::kLargeSquares, false);
  equal_pair.set_cell(0, 1);
  equal_pair.set_cell(1, 1);
  folder.put("EQUAL.mem", equal_pair);
  const std::vector<std::uint8_t> locked(100, 7);
  folder.put("LOCKED.mem", locked);
  std::filesystem::permissions(folder.path() / "LOCKED.mem", std::filesystem::perms::owner_read);
  std::string script = dialog_test::open_dialog(c.save) + c.lines + "record before.rec\n" +
                       "state before.json\n" + dialog_test::kOk +
                       "wait 5\nstate after.json\nrecord after.rec\nscreenshot after.png\n";
  scenario::Run run = scenario::run_script(c.name, script, {}, folder.path());
  ASSERT_EQ(run.exit_status, 0);
  std::string after = run.read("after.json");
  EXPECT_EQ(json_string(after, "screen"), "file_dialog");
  EXPECT_EQ(dialog_test::dialog_of(after).name_field, "");
  EXPECT_EQ(dialog_test::first_difference(run.read("before.rec"), run.read("after.rec")), "");
  EXPECT_NE(run.read("sound.log").find(" bell\n"), std::string::npos);
  dialog_test::Picture shot = dialog_test::read_picture(run.folder / "after.png");
  for (int x = 60; x < 124; ++x) EXPECT_EQ(shot.at(x, 188), dialog_test::kPaper) << x;
  std::ifstream kept(folder.path() / "LOCKED.mem", std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(kept), {}), locked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedOk,
    ::testing::Values(FailureCase{"SaveWithoutAName", true, ""},
                      FailureCase{"LoadWithoutAName", false, ""},
                      FailureCase{"LoadOfANameNotThere", false, dialog_test::type_name("NOPE")},
                      FailureCase{"LoadOfADamagedFile", false, dialog_test::type_name("BAD")},
                      FailureCase{"LoadOfAShortFile", false, dialog_test::type_name("SHORT")},
                      FailureCase{"LoadOfABoardWithEqualNeighbours", false,
                                  dialog_test::type_name("EQUAL")},
                      FailureCase{"SaveOverAReadOnlyFile", true, dialog_test::type_name("LOCKED")}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole record goes to NAME.mem and the program disk is asked for before the main menu.
TEST(FileDialog, SaveWritesTheRecordAndAsksForTheProgramDisk) {
  SaveFolder folder("save_ok");
  folder.put("OLD.mem", std::vector<std::uint8_t>(9000, 1));
  std::string script =
      "time 10:00:00.00\nwait 90\nclick 78 60\nwait 20\nclick 280 100\n"
      "wait 20\nrecord game.rec\n" +
      dialog_test::open_dialog(true).substr(8) + dialog_test::type_name("old") + dialog_test::kOk +
      "wait 2\nstate prompt.json\nkey space\nwait 20\n" + "state menu.json\n";
  scenario::Run run = scenario::run_script("save_ok", script, {}, folder.path());
  ASSERT_EQ(run.exit_status, 0);
  EXPECT_EQ(json_string(run.read("prompt.json"), "screen"), "program_disk_prompt");
  EXPECT_EQ(json_string(run.read("menu.json"), "screen"), "main_menu");
  std::vector<std::uint8_t> saved = folder.read("OLD.mem");
  EXPECT_EQ(saved.size(), play::kRecordSize) << "replaced, at exactly 6654 bytes";
  EXPECT_EQ(dialog_test::first_difference(run.read("game.rec"), saved), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left";
}

struct LoadCase {
  const char* name;
  int shape;
  bool file_sound;
  bool program_sound;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

class Load : public ::testing::TestWithParam<LoadCase> {};

// The game resumes at once; a game of another shape first asks for the program disk, and only
// then loads that shape's tile sheet. The running program's sound setting wins.
TEST_P(Load, ResumesTheGameWithTheProgramsSoundAndItsShapesTiles) {
  const LoadCase& c = GetParam();
  SaveFolder folder(c.name);
  play::GameState file = played(c.shape, false);
  file.set_option(play::kOptSound, c.file_sound);
  folder.put("GAME.mem", file);
  // S switches the sound off in the menu.
  std::string script = std::string("wait 90\n") + (c.program_sound ? "" : "key s\nwait 2\n") +
                       dialog_test::open_dialog(false).substr(8) + dialog_test::press_row(1) +
                       dialog_test::kOk + "wait 2\nstate after_ok.json\nkey space\nwait 20\n" +
                       "state resumed.json\nrecord resumed.rec\n" + "click 280 100\nwait 20\n" +
                       dialog_test::open_dialog(true).substr(8) + "state next_dialog.json\n";
  scenario::Run run = scenario::run_script(c.name, script, {}, folder.path());
  ASSERT_EQ(run.exit_status, 0);
  bool other_shape = c.shape != play::kLargeSquares;
  EXPECT_EQ(json_string(run.read("after_ok.json"), "screen"),
            other_shape ? "program_disk_prompt" : "playing");
  std::string resumed = run.read("resumed.json");
  EXPECT_EQ(json_string(resumed, "screen"), "playing");
  EXPECT_EQ(json_number(resumed, "shape"), c.shape);
  EXPECT_EQ((json_number(resumed, "options") & play::kOptSound) != 0, c.program_sound);
  play::GameState expected = file;
  expected.set_option(play::kOptSound, c.program_sound);
  EXPECT_EQ(dialog_test::first_difference(run.read("resumed.rec"), expected), "");
  // The other shape's tile sheet was loaded through the shared name buffer, which kept the name.
  EXPECT_EQ(dialog_test::dialog_of(run.read("next_dialog.json")).name_field, "GAME");
}

INSTANTIATE_TEST_SUITE_P(
    Games, Load,
    ::testing::Values(LoadCase{"SameShape", play::kLargeSquares, true, true},
                      LoadCase{"OtherShape", play::kSmallSquares, true, true},
                      LoadCase{"SavedSilentPlayedLoud", play::kLargeSquares, false, true},
                      LoadCase{"SavedLoudPlayedSilent", play::kLargeSquares, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading a game of another shape asks for the program disk first, and only then reads the
// shape's tile sheet.
TEST(FileDialog, TheProgramDiskPromptComesBeforeTheOtherShapesTileSheet) {
  SaveFolder folder("prompt_before_sheet");
  folder.put("GAME.mem", played(play::kSmallSquares, false));
  SaveFolder artwork("artwork_losing_desp");
  for (const auto& entry : std::filesystem::directory_iterator(scenario::artwork_folder())) {
    std::string file = entry.path().filename().string();
    if (file.ends_with(".img")) std::filesystem::copy_file(entry.path(), artwork.path() / file);
  }
  // Once the program has started, its small-square sheet is written over: the prompt still
  // comes, and the sheet is found damaged only after it, when the game is refused.
  std::string script = dialog_test::open_dialog(false) + "state " +
                       (artwork.path() / "desp.img").string() + "\n" + dialog_test::press_row(1) +
                       dialog_test::kOk + "wait 30\nstate prompt.json\nkey space\nwait 20\n" +
                       "state after.json\n";
  scenario::Run run =
      scenario::run_script("prompt_before_sheet", script, artwork.path(), folder.path());
  EXPECT_EQ(json_string(run.read("prompt.json"), "screen"), "program_disk_prompt");
  EXPECT_EQ(json_string(run.read("after.json"), "screen"), "main_menu");
  EXPECT_EQ(run.exit_status, 0);
}

}  // namespace
