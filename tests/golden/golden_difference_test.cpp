// What golden_diff tells of a differing output: the changed fields of a state dump, the first
// differing line of a sound log, the box of a screenshot's changed pixels with a picture of
// them, and a record's changed fields by name.
#include "tests/golden/golden_difference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "harness/saved_records.h"
#include "play/shapes.h"
#include "png/png_writer.h"
#include "tests/hosts/png_picture.h"
#include "tests/hosts/temp_folder.h"

namespace {

using golden::Lines;

// Feeds small, hand-computed inputs to the golden difference functions and compares the returned
// lines with exact texts, so any change of wording or order in those messages shows up here. JSON,
// log, pixel and record comparisons are called directly on values in memory. One test goes through
// files instead: it alters a copy of a real screenshot in a temporary folder, has the two files
// described, then reads back the picture that call wrote. The tests share no state and can run in
// any order.
struct JsonCase {
  const char* what;
  const char* expected;
  const char* actual;
  Lines lines;
};

TEST(GoldenDifference, StateDumpsNameEachChangedValueByItsPath) {
  const JsonCase kCases[] = {
      {"equal", R"({"a": 1, "b": [2, 3]})", "{\n  \"a\": 1,\n  \"b\": [2, 3]\n}", {}},
      {"nested",
       R"({"a": 1, "b": {"c": [[1, 2], [3, 4]]}})",
       R"({"a": 1, "b": {"c": [[1, 2], [3, 5]]}})",
       {"b.c[1][1]: 4 -> 5"}},
      {"gone and new",
       R"({"a": 1, "b": 2, "d": {}})",
       R"({"a": 1, "c": "x", "d": {}})",
       {"b: 2 -> (gone)", "c: (new) \"x\""}},
      {"strings",
       R"({"s": "a\"b", "t": true})",
       R"({"s": "a\"c", "t": false})",
       {R"(s: "a\"b" -> "a\"c")", "t: true -> false"}},
      {"longer array",
       R"({"rows": ["A", "B"]})",
       R"({"rows": ["A", "B", "C"]})",
       {"rows[2]: (new) \"C\""}},
  };
  for (const JsonCase& c : kCases) {
    // The result is an optional, and nullopt equals no list, not even an empty one. The "equal"
    // case therefore also proves that both texts parsed, and its differing whitespace shows that
    // values are compared, not text.
    EXPECT_EQ(golden::json_differences(c.expected, c.actual), c.lines) << c.what;
  }
  // Bad JSON on either side is enough for nullopt: first a golden text cut off before its brace,
  // then an actual text that is no JSON.
  EXPECT_FALSE(golden::json_differences(R"({"a": 1)", R"({"a": 1})"));
  EXPECT_FALSE(golden::json_differences(R"({"a": 1})", "not json"));
}

TEST(GoldenDifference, AManyFieldedChangeIsCutShort) {
  std::string before = "[";
  std::string after = "[";
  for (int i = 0; i < 100; ++i) {
    before += (i ? ", " : "") + std::to_string(i);
    // Element i goes from i to i + 1, so all 100 differ; with "70 more" in the last line, 30 are
    // listed before the cut.
    after += (i ? ", " : "") + std::to_string(i + 1);
  }
  std::optional<Lines> lines = golden::json_differences(before + "]", after + "]");
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->front(), "[0]: 0 -> 1");
  EXPECT_EQ(lines->back(), "... and 70 more");
}

TEST(GoldenDifference, ASoundLogShowsItsFirstDifferingLines) {
  EXPECT_TRUE(golden::text_differences("1 on 0\n2 off\n", "1 on 0\n2 off\n").empty());
  EXPECT_EQ(
      golden::text_differences("1 on 0\n2 off\n3 on 9\n", "1 on 0\n2 on 4\n3 on 9\n"),
      (Lines{"first difference at line 2 (golden 3 lines, this build 3)", "  golden:     2 off",
             "  golden:     3 on 9", "  this build: 2 on 4", "  this build: 3 on 9"}));
  EXPECT_EQ(golden::text_differences("1 on 0\n2 off\n", "1 on 0\n"),
            (Lines{"first difference at line 2 (golden 2 lines, this build 1)",
                   "  golden:     2 off", "  this build: (ends)"}));
}

TEST(GoldenDifference, ChangedPixelsAreBoxed) {
  golden::Picture before{4, 3, std::vector<std::uint32_t>(12, 0x112233)};
  EXPECT_FALSE(golden::changed_pixels(before, before));
  golden::Picture after = before;
  after.pixels[1 * 4 + 3] = 0;  // (3, 1)
  after.pixels[2 * 4 + 1] = 0;  // (1, 2)
  // (1, 2) sets the left and bottom edges, (3, 1) the top and right ones. The final 2 counts
  // changed pixels, not the four the box covers.
  EXPECT_EQ(golden::changed_pixels(before, after), (golden::Box{1, 1, 3, 2, 2}));
  golden::Picture difference = golden::difference_picture(before, after);
  EXPECT_EQ(difference.pixels[1 * 4 + 3], 0xFF00FFu);
  // Channels 17, 34 and 51 all come out as 11, so the unchanged part loses its colour as well as
  // brightness and magenta stands out.
  EXPECT_EQ(difference.pixels[0], 0x0B0B0Bu) << "the rest dimmed";
}

// The check a reviewer relies on: one pixel changed in a real golden screenshot is boxed, and
// the difference picture beside it shows that one pixel.
TEST(GoldenDifference, APlantedPixelInAGoldenScreenshotPrintsItsBox) {
  const std::filesystem::path screenshot =
      std::filesystem::path(GAME_GOLDEN_DIR) / "file_dialog_save_and_load" / "typing.png";
  hosts_test::PngPicture picture = hosts_test::read_png(screenshot);
  // The index 57 * 320 + 201 below is pixel (201, 57) only at this width.
  ASSERT_EQ(picture.width, 320u) << screenshot;
  hosts_test::TempFolder folder;
  const std::filesystem::path planted = folder.path() / "typing.png";
  // Flipping the top bit of each channel changes the pixel whatever colour it had.
  picture.pixels[57 * 320 + 201] ^= 0x808080;
  ASSERT_TRUE(
      png::write_rgb(planted.string(), 320, static_cast<int>(picture.height), picture.pixels));
  const std::filesystem::path difference = folder.path() / "typing.diff.png";
  // This call also writes the difference picture, so it must come before the read below.
  EXPECT_EQ(golden::describe(screenshot, planted, difference),
            (Lines{"1 pixels changed in x 201..201, y 57..57",
                   "the difference in magenta: " + difference.string()}));
  hosts_test::PngPicture shown = hosts_test::read_png(difference);
  ASSERT_EQ(shown.pixels.size(), picture.pixels.size());
  EXPECT_EQ(std::count(shown.pixels.begin(), shown.pixels.end(), 0xFF00FFu), 1);
  EXPECT_EQ(shown.pixels[57 * 320 + 201], 0xFF00FFu);
}

TEST(GoldenDifference, ARecordNamesEachChangedFieldByTheLayout) {
  const play::GameState before = saved_records::hand_made_record(play::kLargeSquares);
  play::GameState after = before;
  after.set_cell(23, static_cast<std::uint8_t>(before.cell(23) + 1));
  // One bit flips in each of the two bytes, yet a single options line is expected: the field is
  // reported whole.
  after.set_options(static_cast<std::uint16_t>(before.options() ^ 0x0101));
  for (std::size_t at :
       {play::GameState::slot_offset(3) + play::kScoreInSlot, play::GameState::slot_offset(3) + 8,
        play::offset::kReserve + 2, play::offset::kClockMinutesTens, play::offset::kReserved}) {
    // XOR with a nonzero value is sure to change the byte, whatever the record held.
    after.set_byte(at, static_cast<std::uint8_t>(before.byte(at) ^ 0x55));
  }
  const Lines lines = golden::record_differences(before.bytes(), after.bytes());
  // The score is changed before byte 8 above but expected after it, so lines don't follow the
  // order of the changes. The leading space and the colon pin down the whole name.
  const char* const kNames[] = {" board[23]: ",
                                " options: ",
                                " history slot 3 byte 8 (entry 1): ",
                                " history slot 3 byte 57 (score): ",
                                " reserve[2]: ",
                                " clock minutes tens: ",
                                " reserved: "};
  // Stops here on a wrong count, since the loop would otherwise index past kNames.
  ASSERT_EQ(lines.size(), std::size(kNames)) << testing::PrintToString(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find(kNames[i]), std::string::npos) << lines[i];
  }
  char options[64];
  std::snprintf(options, sizeof options, "0x0241 options: 0x%04X -> 0x%04X", before.options(),
                after.options());
  EXPECT_EQ(lines[1], options);
  EXPECT_EQ(golden::record_differences(before.bytes(), before.bytes()), Lines{});
  EXPECT_EQ(golden::record_differences(before.bytes(), after.bytes().first(100)).front(),
            "6654 bytes in the golden file, 100 in this build's");
}

}  // namespace
