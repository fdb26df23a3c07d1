// A program without its image files stops with a clear message instead of drawing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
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

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct DamageCase {
  const char* name;
  const char* file;
  std::function<void(std::string&)> damage;
  const char* problem;  // what the message says is wrong, after "the file is damaged: "
};

// Damaged sheets of the right size or smaller stop the program like a missing file does, with
// one line naming the file, its folder and what is wrong, before anything is drawn from them.
TEST(StartUp, ADamagedImageFileStopsTheProgramSayingWhatIsWrong) {
  const DamageCase cases[] = {
      {"empty-panel", "des3.img", [](std::string& b) { b.clear(); }, "the file is empty"},
      {"one-byte-font", "des4.img", [](std::string& b) { b.resize(1); },
       "the file is too short to hold its sprite count"},
      {"panel-short-of-the-pointer", "des3.img", [](std::string& b) { b[1] = 62; },
       "it has 62 sprites where the program needs 63"},
      {"menu-without-sprites", "dsm1.img", [](std::string& b) { b[0] = b[1] = 0; },
       "it has 0 sprites where the program needs 1"},
      {"index-past-the-end", "des1.img", [](std::string& b) { b.resize(3); },
       "its index of 1 sprites runs past the end of the file"},
      {"truncated-tiles", "desg.img", [](std::string& b) { b.resize(b.size() - 1); },
       "sprite 237 runs past the end of the file"},
      {"record-in-the-index", "dsm2.img", [](std::string& b) { b[2] = b[3] = 0; },
       "sprite 1 points into the index"},
      {"record-past-the-end", "des4.img", [](std::string& b) { b[4] = b[5] = '\xFF'; },
       "sprite 2 points past the end of the file"},
      {"wider-than-the-screen", "dsm1.img", [](std::string& b) { b[4 + 3] = 21; },
       "sprite 1 is larger than the screen (336 x 200 pixels)"},
      {"random-bytes-menu", "dsm2.img",
       [](std::string& b) {
         std::mt19937 random(12);
         for (char& c : b) c = static_cast<char>(random());
       },
       nullptr}};
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = artwork_copy(c.name);
    std::string bytes = read_file(folder / c.file);
    c.damage(bytes);
    write_file(folder / c.file, bytes);
    testing::internal::CaptureStderr();
    scenario::Run run = scenario::run_scenario("start_up_to_menu", folder);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(run.read("menu.json").empty()) << "the program ran on";
    std::string start = "cannot load " + std::string(c.file) + " from " + folder.string() +
                        ": the file is damaged: ";
    EXPECT_EQ(said.rfind(start, 0), 0u) << said;
    if (c.problem != nullptr) {
      EXPECT_EQ(said, start + c.problem + "\n");
    }
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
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

TEST(StartUp, ATileSheetDamagedWhenItsShapeIsFirstPlayedEndsTheProgramWithAFailure) {
  fs::path folder = artwork_copy("damaged-small");
  write_file(folder / "desp.img", std::string("\x00\x05", 2));
  testing::internal::CaptureStderr();
  scenario::Run run = scenario::run_scenario("start_up_small_squares", folder);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(scenario::json_string(run.read("menu.json"), "screen"), "main_menu");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(run.read("never.json").empty());
  EXPECT_EQ(said, "cannot load desp.img from " + folder.string() +
                      ": the file is damaged: it has 5 sprites where the program needs 141\n");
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
