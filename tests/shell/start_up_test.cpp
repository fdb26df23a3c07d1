// A program without its image files stops with a clear message instead of drawing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/scenario.h"

namespace {

namespace fs = std::filesystem;

// A copy of the image files in a folder of its own, with one of them changed.
fs::path artwork_copy(const std::string& name) {
  fs::path folder = fs::temp_directory_path() / ("artwork-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(scenario::artwork_folder())) {
    if (entry.path().extension() == ".img")
      fs::copy_file(entry.path(), folder / entry.path().filename());
  }
  return folder;
}

TEST(StartUp, AMissingOrOversizedImageFileStopsTheProgramWithAFailure) {
  struct Case {
    const char* name;
    const char* file;
    long size;  // -1: removed
  };
  const Case cases[] = {{"missing-logo", "logo.img", -1},
                        {"missing-tiles", "desg.img", -1},
                        {"font-too-large", "des4.img", 10001},
                        {"panel-too-large", "des3.img", 21009}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = artwork_copy(c.name);
    if (c.size < 0) {
      fs::remove(folder / c.file);
    } else {
      std::ofstream(folder / c.file, std::ios::binary)
          << std::string(static_cast<std::size_t>(c.size), '\0');
    }
    scenario::Run run = scenario::run_scenario("start_up_to_menu", folder);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(run.read("menu.json").empty()) << "the program ran on";
  }
}

TEST(StartUp, ATileSheetMissingWhenItsShapeIsFirstPlayedEndsTheProgramWithAFailure) {
  fs::path folder = artwork_copy("missing-small");
  fs::remove(folder / "desp.img");
  scenario::Run run = scenario::run_scenario("start_up_small_squares", folder);
  EXPECT_EQ(scenario::json_string(run.read("menu.json"), "screen"), "main_menu");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(run.read("never.json").empty());
}

TEST(StartUp, AFileThatFillsItsBufferExactlyIsAccepted) {
  fs::path folder = artwork_copy("exact-font");
  fs::path font = folder / "des4.img";
  std::string bytes;
  {
    std::ifstream in(font, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  bytes.resize(10000, '\0');
  std::ofstream(font, std::ios::binary) << bytes;
  scenario::Run run = scenario::run_scenario("start_up_to_menu", folder);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(scenario::json_string(run.read("menu.json"), "screen"), "main_menu");
}

}  // namespace
