// The headless program's command line as a whole: scripts past the limits are refused before
// anything runs, and every message of the end of a run comes, however many there are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "harness/scenario.h"

namespace {

// A script file of this test's own, apart from those of any other run at the same time.
std::filesystem::path script_file(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         (name + "-" + std::to_string(::getpid()) + ".script");
}

struct RefusedCase {
  const char* name;
  // The script's text; empty for /dev/zero, which never ends.
  std::string text;
  int line;
  std::string reason;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedScript : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedScript, EndsWithStatus2AndTheLineBeforeAnythingRuns) {
  const RefusedCase& c = GetParam();
  std::filesystem::path script = script_file(std::string("refused-") + c.name);
  if (c.text.empty()) {
    script = "/dev/zero";
  } else {
    std::ofstream(script, std::ios::binary) << c.text;
  }
  testing::internal::CaptureStderr();
  scenario::Run run = scenario::run_program(
      display::ProgramId::kEga, c.name,
      {"--script", script.string(), "--final-record", "final.mem", "--sound-log", "sound.log"});
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(said,
            "game-ega: " + script.string() + ":" + std::to_string(c.line) + ": " + c.reason + "\n");
  EXPECT_FALSE(std::filesystem::exists(run.folder / "final.mem")) << "the program ran";
  EXPECT_FALSE(std::filesystem::exists(run.folder / "sound.log")) << "the program ran";
  if (!c.text.empty()) std::filesystem::remove(script);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RefusedScript,
    ::testing::Values(
        RefusedCase{"Endless", "", 1,
                    "the script goes on past 33554432 bytes, the most a script may have"},
        RefusedCase{"LongLine", "wait 1\n# fine\ntype " + std::string(5000, 'a') + "\nquit\n", 3,
                    "the line is 5005 bytes long; a line may have at most 4096"},
        RefusedCase{"NulInAFileName", "wait 80\nstate out" + std::string(1, '\0') + "put.json\n", 2,
                    "'out\\x00put.json' is not a file name: it holds the character 0x00"}),
    [](const auto& info) { return std::string(info.param.name); });

// A final output that cannot be written is said, and so is the recording cut off in its last
// line: one failure does not hide another.
TEST(ScriptRun, EveryEndOfRunMessageIsSaid) {
  std::filesystem::path script = script_file("cut-off");
  std::ofstream(script, std::ios::binary) << "recorded game-ega 1 12:00:00.00 mouse\nwait 80\nwai";
  testing::internal::CaptureStderr();
  scenario::Run run =
      scenario::run_program(display::ProgramId::kEga, "end_messages",
                            {"--script", script.string(), "--final-record", "missing/final.mem",
                             "--final-screenshot", "missing/final.png"});
  std::string said = testing::internal::GetCapturedStderr();
  std::filesystem::remove(script);
  EXPECT_EQ(run.exit_status, 1);
  for (const std::string& message :
       {std::string("game-ega: cannot write missing/final.png\n"),
        std::string("game-ega: cannot write missing/final.mem\n"),
        "game-ega: " + script.string() +
            ":3: the recording is cut off in this line; it was replayed up to line 2\n"}) {
    EXPECT_NE(said.find(message), std::string::npos) << message << " in:\n" << said;
  }
}

}  // namespace
