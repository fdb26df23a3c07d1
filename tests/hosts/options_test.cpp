// The command line: what is taken, and what is refused with the usage line.
#include "hosts/common/options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace hosts {
namespace {

ParsedOptions parse(std::vector<const char*> words) {
  words.insert(words.begin(), "/opt/game/bin/game-ega");
  return parse_options(static_cast<int>(words.size()), words.data());
}

struct RefusedCase {
  const char* name;
  std::vector<const char*> words;
  const char* error;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedCommandLine : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLine, SaysWhatIsWrong) {
  ParsedOptions parsed = parse(GetParam().words);
  EXPECT_EQ(parsed.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Options, RefusedCommandLine,
    ::testing::Values(
        RefusedCase{"ShortOption", {"-x"}, "unknown option -x"},
        RefusedCase{"ShortOptionAfterTheSwitch", {"E", "-f"}, "unknown option -f"},
        RefusedCase{"LongOption", {"--colour"}, "unknown option --colour"},
        RefusedCase{"StrayWord", {"--window", "play"}, "unexpected argument 'play'"},
        RefusedCase{"SecondWord", {"E", "E"}, "unexpected argument 'E'"},
        RefusedCase{"SwitchNotFirst", {"--window", "E"}, "unexpected argument 'E'"},
        RefusedCase{"LowerCaseSwitch", {"e"}, "unexpected argument 'e'"},
        RefusedCase{"LoneDash", {"-"}, "unexpected argument '-'"},
        RefusedCase{"OptionTakenAsFolder", {"--data", "--script", "f"}, "--data needs a value"},
        RefusedCase{"OptionTakenAsFile", {"--script", "--window"}, "--script needs a value"},
        RefusedCase{"MissingValue", {"--save-dir"}, "--save-dir needs a value"},
        RefusedCase{
            "ScaleTooLarge", {"--scale", "17"}, "--scale needs a whole number from 1 to 16"},
        RefusedCase{
            "ScaleNotANumber", {"--scale", "2x"}, "--scale needs a whole number from 1 to 16"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(CommandLine, TheFirstArgumentBeginningWithCapitalEIsTheSwitch) {
  for (const char* word : {"E", "EGA"}) {
    ParsedOptions parsed = parse({word, "--window"});
    EXPECT_EQ(parsed.error, "") << word;
    EXPECT_EQ(parsed.options.first_argument_character, 'E') << word;
  }
  EXPECT_EQ(parse({"--window"}).options.first_argument_character, '\0');
}

TEST(CommandLine, OptionsTakeTheirValues) {
  ParsedOptions parsed =
      parse({"--data", "art", "--save-dir", "saves", "--script", "-", "--sound-log", "s.log",
             "--scale", "16", "--fullscreen", "--record-script", "r.script", "--final-screenshot",
             "end.png", "--final-record", "end.mem"});
  ASSERT_EQ(parsed.error, "");
  const HostOptions& o = parsed.options;
  EXPECT_EQ(o.program_name, "game-ega");
  EXPECT_EQ(o.artwork_folders, std::vector<std::filesystem::path>{"art"});
  EXPECT_EQ(o.save_folder, "saves");
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.sound_log, "s.log");
  EXPECT_EQ(o.record_script, "r.script");
  EXPECT_EQ(o.final_screenshot, "end.png");
  EXPECT_EQ(o.final_record, "end.mem");
  EXPECT_EQ(o.scale, 16);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(parse({"-h"}).options.show_help);
  EXPECT_TRUE(parse({"--version"}).options.show_version);
}

TEST(CommandLine, TheWindowHostSaysItsChoicesAndFiguresOnlyWhenAsked) {
  ParsedOptions plain = parse({});
  EXPECT_FALSE(plain.options.verbose);
  EXPECT_FALSE(plain.options.stats);
  ParsedOptions asked = parse({"--stats", "--verbose"});
  ASSERT_EQ(asked.error, "");
  EXPECT_TRUE(asked.options.verbose);
  EXPECT_TRUE(asked.options.stats);
}

// game-cga ignores the E of its first argument, so its help does not offer it.
TEST(Help, OnlyTheProgramThatReadsTheColourSwitchOffersIt) {
  EXPECT_NE(usage_text("game-ega", true).find("[E]"), std::string::npos);
  EXPECT_EQ(usage_text("game-cga", false).find("[E]"), std::string::npos);
  EXPECT_EQ(usage_text("game-cga", false).find("EGA palette"), std::string::npos);
}

// A refused command line gets three lines, not the whole help: the reason, the help's own usage
// line, and where the rest is.
TEST(Help, ARefusalSaysWhyWithTheUsageLineAndPointsToTheHelp) {
  for (bool colour_switch : {true, false}) {
    std::string help = usage_text("game-ega", colour_switch);
    std::string usage_line = help.substr(0, help.find('\n') + 1);
    EXPECT_EQ(
        refusal_text("game-ega", colour_switch, "unknown option -x"),
        "game-ega: unknown option -x\n" + usage_line + "See 'game-ega --help' for the options.\n");
  }
  EXPECT_EQ(usage_text("game-ega", true).rfind("Usage: game-ega [E] [options]\n", 0), 0u);
}

// Without --data the image files are looked for beside the program (a build) and then in the
// share folder of the prefix the program is installed in, wherever that prefix was moved; on
// Windows, where a program is unpacked with its files, only beside it.
TEST(CommandLine, ImageFilesAreLookedForBesideTheProgramAndInItsPrefix) {
  ParsedOptions parsed = parse({});
  ASSERT_FALSE(parsed.options.artwork_folders.empty());
  const std::filesystem::path& program = parsed.options.artwork_folders[0];
#ifdef _WIN32
  EXPECT_TRUE(std::filesystem::exists(program / "options_test.exe")) << program;
  EXPECT_EQ(parsed.options.artwork_folders.size(), 1u);
#else
  EXPECT_TRUE(std::filesystem::exists(program / "options_test")) << program;
  ASSERT_EQ(parsed.options.artwork_folders.size(), 2u);
  EXPECT_EQ(parsed.options.artwork_folders[1],
            (program / ".." / "share" / "swap-tiles").lexically_normal());
#endif
}

}  // namespace
}  // namespace hosts
