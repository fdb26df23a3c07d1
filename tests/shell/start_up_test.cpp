// A program without its image files stops with a clear message instead of drawing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/scenario.h"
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

  // A copy of the program's image files in a folder of its own.
  fs::path artwork_copy(const std::string& name) const {
    fs::path folder =
        fs::temp_directory_path() / ("artwork-" + name + "-" + scenario::short_name(program()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const display::ProgramDescription& p = scenario::description(program());
    for (const auto& entry : fs::directory_iterator(scenario::artwork_folder())) {
      std::string extension = entry.path().extension().string();
      if (extension == p.sheet_extension || extension == p.title_extension)
        fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    return folder;
  }

  scenario::Run run_with(const std::string& name, const fs::path& artwork) const {
    return scenario::run_scenario(program(), name, artwork);
  }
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

TEST_P(StartUp, ATileSheetMissingWhenItsShapeIsFirstPlayedEndsTheProgramWithAFailure) {
  fs::path folder = artwork_copy("missing-small");
  ASSERT_TRUE(fs::remove(folder / file("desp")));
  scenario::Run run = run_with("start_up_small_squares", folder);
  EXPECT_EQ(scenario::json_string(run.read("menu.json"), "screen"), "main_menu");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(run.read("never.json").empty());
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
