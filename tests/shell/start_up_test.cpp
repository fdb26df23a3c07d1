// A program without its image files stops with a clear message instead of drawing nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "harness/saved_records.h"
#include "harness/scenario.h"
#include "play/shapes.h"
#include "tests/shell/both_programs.h"

namespace {

namespace fs = std::filesystem;

class StartUp : public scenario_test::BothPrograms {
 protected:
  // The program's file of a sheet: "desg" -> "desg.img" or "desg.cmg", the title pictures with
  // their own extension.
  std::string file(const std::string& name) const {
    const display::ProgramDescription& p = scenario::description(program());
    bool title = name == "logo" || name == "swap";
    return name + (title ? p.title_extension : p.sheet_extension);
  }

  // A copy of the program's image files in a folder of its own, named by the process too, so
  // that suites of two build folders run at once never share it.
  fs::path artwork_copy(const std::string& name) {
    fs::path folder =
        fs::temp_directory_path() / ("artwork-" + name + "-" + scenario::short_name(program()) +
                                     "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    copies_.push_back(folder);
    const display::ProgramDescription& p = scenario::description(program());
    for (const auto& entry : fs::directory_iterator(scenario::artwork_folder())) {
      std::string extension = entry.path().extension().string();
      if (extension == p.sheet_extension || extension == p.title_extension)
        fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    return folder;
  }

  // What starts each line the program says: its name.
  std::string prefix() const { return std::string(scenario::description(program()).name) + ": "; }

  scenario::Run run_with(const std::string& name, const fs::path& artwork) const {
    return scenario::run_scenario(program(), name, artwork);
  }

  void TearDown() override {
    for (const fs::path& folder : copies_) fs::remove_all(folder);
  }

 private:
  std::vector<fs::path> copies_;
};
INSTANTIATE_TEST_SUITE_P(BothPrograms, StartUp, scenario_test::kBothPrograms,
                         scenario_test::program_name);

TEST_P(StartUp, AMissingOrOversizedImageFileStopsTheProgramWithAFailure) {
  struct Case {
    const char* name;
    const char* sheet;
    long size;  // -1: removed
  };
  const Case cases[] = {{"missing-logo", "logo", -1},
                        {"missing-swap", "swap", -1},
                        {"missing-tiles", "desg", -1},
                        {"font-too-large", "des4", 10001},
                        {"panel-too-large", "des3", 21009}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = artwork_copy(c.name);
    if (c.size < 0) {
      ASSERT_TRUE(fs::remove(folder / file(c.sheet)));
    } else {
      std::ofstream(folder / file(c.sheet), std::ios::binary)
          << std::string(static_cast<std::size_t>(c.size), '\0');
    }
    scenario::Run run = run_with("start_up_to_menu", folder);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(run.read("menu.json").empty()) << "the program ran on";
  }
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct DamageCase {
  const char* name;
  const char* sheet;
  std::function<void(std::string&)> damage;
  const char* problem;  // what the message says is wrong, after "the file is damaged: "
};

// The sheets of game-ega begin with their sprite count; in each record of 16-pixel units a plane
// mask, a plane count, then W and H, big-endian.
const DamageCase kEgaDamage[] = {
    {"empty-panel", "des3", [](std::string& b) { b.clear(); }, "the file is empty"},
    {"one-byte-font", "des4", [](std::string& b) { b.resize(1); },
     "the file is too short to hold its sprite count"},
    {"panel-short-of-the-pointer", "des3", [](std::string& b) { b[1] = 62; },
     "it has 62 sprites where the program needs 63"},
    {"menu-without-sprites", "dsm1", [](std::string& b) { b[0] = b[1] = 0; },
     "it has 0 sprites where the program needs 1"},
    {"index-past-the-end", "des1", [](std::string& b) { b.resize(3); },
     "its index of 1 sprites runs past the end of the file"},
    {"truncated-tiles", "desg", [](std::string& b) { b.resize(b.size() - 1); },
     "sprite 237 runs past the end of the file"},
    {"record-in-the-index", "dsm2", [](std::string& b) { b[2] = b[3] = 0; },
     "sprite 1 points into the index"},
    {"record-past-the-end", "des4", [](std::string& b) { b[4] = b[5] = '\xFF'; },
     "sprite 2 points past the end of the file"},
    {"wider-than-the-screen", "dsm1", [](std::string& b) { b[4 + 3] = 21; },
     "sprite 1 is larger than the screen (336 x 200 pixels)"},
    {"random-bytes-menu", "dsm2",
     [](std::string& b) {
       std::mt19937 random(12);
       for (char& c : b) c = static_cast<char>(random());
     },
     nullptr}};

// Those of game-cga hold no count: the index of little-endian offsets starts at byte 2, and a
// record begins with a word not read, then H and B. A one-picture sheet's record is at byte 4.
const DamageCase kCgaDamage[] = {
    {"empty-panel", "des3", [](std::string& b) { b.clear(); }, "the file is empty"},
    {"one-byte-font", "des4", [](std::string& b) { b.resize(1); },
     "its index of 117 sprites runs past the end of the file"},
    {"panel-short-of-the-pointer", "des3", [](std::string& b) { b.resize(2 + 2 * 62); },
     "its index of 63 sprites runs past the end of the file"},
    {"record-in-the-index", "dsm2", [](std::string& b) { b[2] = b[3] = 0; },
     "sprite 1 points into the index"},
    {"record-past-the-end", "des4", [](std::string& b) { b[4] = b[5] = '\xFF'; },
     "sprite 2 points past the end of the file"},
    {"no-height", "dsm1", [](std::string& b) { b[4 + 2] = b[4 + 3] = 0; },
     "sprite 1 has no width or no height"},
    {"wider-than-the-screen", "dsm1", [](std::string& b) { b[4 + 4] = 81; },
     "sprite 1 is larger than the screen (324 x 200 pixels)"},
    {"truncated-picture", "des1", [](std::string& b) { b.resize(b.size() - 1); },
     "sprite 1 runs past the end of the file"},
    {"random-bytes-menu", "dsm2",
     [](std::string& b) {
       std::mt19937 random(12);
       for (char& c : b) c = static_cast<char>(random());
     },
     nullptr}};

// Damaged sheets of the right size or smaller stop the program like a missing file does, with
// one line naming the file, its folder and what is wrong, before anything is drawn from them.
TEST_P(StartUp, ADamagedImageFileStopsTheProgramSayingWhatIsWrong) {
  const std::span<const DamageCase> cases = program() == display::ProgramId::kCga
                                                ? std::span<const DamageCase>(kCgaDamage)
                                                : std::span<const DamageCase>(kEgaDamage);
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = artwork_copy(c.name);
    std::string bytes = read_file(folder / file(c.sheet));
    c.damage(bytes);
    write_file(folder / file(c.sheet), bytes);
    testing::internal::CaptureStderr();
    scenario::Run run = run_with("start_up_to_menu", folder);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(run.read("menu.json").empty()) << "the program ran on";
    std::string start = prefix() + "cannot load " + file(c.sheet) + " from " + folder.string() +
                        ": the file is damaged: ";
    EXPECT_EQ(said.rfind(start, 0), 0u) << said;
    if (c.problem != nullptr) {
      EXPECT_EQ(said, start + c.problem + "\n");
    }
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

// The tile sheets of the other shapes are checked at the start with the rest: one missing or
// damaged stops the program there, saying which, instead of ending it the first time that shape
// is dealt, continued or loaded, with the game in progress lost.
TEST_P(StartUp, EveryTileSheetIsCheckedAtTheStart) {
  struct SheetCase {
    const char* name;
    const char* sheet;
    std::string bytes;  // none: the file is removed
    std::string problem;
  };
  const bool cga = program() == display::ProgramId::kCga;
  const std::vector<SheetCase> cases = {
      {"missing-small", "desp", "", "the file is missing or unreadable; looked in: "},
      {"damaged-small", "desp", std::string("\x00\x05", 2),
       cga ? "the file is damaged: its index of 141 sprites runs past the end of the file"
           : "the file is damaged: it has 5 sprites where the program needs 141"},
      {"empty-triangles", "dest", "", "the file is damaged: the file is empty"},
      {"empty-hexagons", "desh", "", "the file is damaged: the file is empty"},
  };
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = artwork_copy(c.name);
    if (std::string(c.name).rfind("missing", 0) == 0) {
      ASSERT_TRUE(fs::remove(folder / file(c.sheet)));
    } else {
      write_file(folder / file(c.sheet), c.bytes);
    }
    testing::internal::CaptureStderr();
    scenario::Run run = run_with("start_up_to_menu", folder);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(run.read("menu.json").empty()) << "the program ran on";
    std::string named = prefix() + "cannot load " + file(c.sheet);
    EXPECT_EQ(said.rfind(named, 0), 0u) << said;
    EXPECT_NE(said.find(c.problem), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

// A sheet that was whole at the start but no longer is when its shape is first dealt (changed
// on disk meanwhile) is refused with the error beep, and the player stays where they were: the
// main menu, the game in progress, the competition's level; the program never ends for it.
TEST_P(StartUp, ATileSheetDamagedAfterTheStartIsRefusedWithTheBeep) {
  fs::path folder = artwork_copy("late-small");
  // A state summary written over the sheet is no sheet of either program.
  const std::string damage = "state " + (folder / file("desp")).string() + "\n";
  const std::string small_squares_chosen =
      "click 118 60\nwait 10\nclick 110 39\nclick 300 85\nwait 10\nclick 300 80\nwait 10\n";
  struct LateCase {
    const char* name;
    std::string script;
    const char* screen_after_the_start_button;
  };
  const std::vector<LateCase> cases = {
      // The small squares chosen and started, twice.
      {"new-game",
       "wait 80\n" + damage + small_squares_chosen +
           "click 70 60\nwait 10\nstate after.json\nclick 70 60\nwait 10\n"
           "state again.json\n",
       "main_menu"},
      // A small-square game loaded from the list, its program disk given.
      {"loaded-game",
       "wait 80\n" + damage +
           "click 198 60\nwait 5\nkey space\nwait 5\nclick 100 27\nwait 5\n"
           "click 135 155\nwait 10\nkey space\nwait 10\nstate after.json\n"
           "click 70 60\nwait 10\nstate again.json\n",
       "playing"},
  };
  fs::path saves = artwork_copy("late-saves");
  play::GameState small_game = saved_records::hand_made_record(play::kSmallSquares);
  write_file(saves / "SMALL.mem",
             std::string(small_game.bytes().begin(), small_game.bytes().end()));
  for (const LateCase& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(folder / file("desp"), read_file(scenario::artwork_folder() / file("desp")));
    scenario::Run run =
        scenario::run_script(program(), std::string("late-") + c.name, c.script, folder, saves);
    EXPECT_EQ(run.exit_status, 0);
    std::string after = run.read("after.json");
    EXPECT_EQ(scenario::json_string(after, "screen"), "main_menu") << after;
    EXPECT_EQ(scenario::json_number(after, "shape"), play::kLargeSquares) << after;
    // The start button then acts on the large squares still in memory: refused again when the
    // small squares are chosen, a large-square game dealt after the refused load.
    std::string again = run.read("again.json");
    EXPECT_EQ(scenario::json_string(again, "screen"), c.screen_after_the_start_button) << again;
    EXPECT_EQ(scenario::json_number(again, "shape"), play::kLargeSquares) << again;
    std::string sounds = run.read("sound.log");
    EXPECT_NE(sounds.find(" bell\n"), std::string::npos) << sounds;
  }
}

TEST_P(StartUp, AFileThatFillsItsBufferExactlyIsAccepted) {
  fs::path folder = artwork_copy("exact-font");
  fs::path font = folder / file("des4");
  std::string bytes;
  {
    std::ifstream in(font, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  bytes.resize(10000, '\0');
  std::ofstream(font, std::ios::binary) << bytes;
  scenario::Run run = run_with("start_up_to_menu", folder);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(scenario::json_string(run.read("menu.json"), "screen"), "main_menu");
}

// Each program loads its own files: without the other program's image files it runs all the same.
TEST_P(StartUp, EachProgramNeedsOnlyItsOwnImageFiles) {
  fs::path folder = artwork_copy("own-files");
  scenario::Run run = run_with("start_up_to_menu", folder);
  EXPECT_EQ(run.exit_status, 0);
  std::string menu = run.read("menu.json");
  EXPECT_EQ(scenario::json_string(menu, "screen"), "main_menu");
  EXPECT_EQ(scenario::json_string(menu, "program"), scenario::description(program()).name);
}

}  // namespace
