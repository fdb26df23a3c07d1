#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/draw.h"
#include "display/ega/ega_display.h"
#include "display/ega/sprite_record.h"
#include "harness/fake_machine.h"
#include "tests/display/ega_reference.h"
#include "tests/display/screen_pixels.h"

namespace {

using display::ega::find_sprite;
using ega_test::IndexedImage;

std::vector<std::uint8_t> two_sprite_sheet() {
  IndexedImage first(16, 2, 0);
  first.set(0, 0, 0x0F);
  first.set(15, 1, 0x01);
  IndexedImage second(40, 3, 6);
  return sheetcodec::assemble_ega_sheet(
      {sheetcodec::encode_ega_record(first), sheetcodec::encode_ega_record(second, 0x06)});
}

TEST(EgaSheet, FindsRecordsThroughTheBigEndianIndex) {
  std::vector<std::uint8_t> bytes = two_sprite_sheet();
  ASSERT_EQ(bytes[0], 0);
  ASSERT_EQ(bytes[1], 2);

  auto first = find_sprite(bytes, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->plane_mask, 0x0F);
  EXPECT_EQ(first->plane_count, 4);
  EXPECT_EQ(first->width_units, 1);
  EXPECT_EQ(first->height, 2);
  ASSERT_EQ(first->pixels.size(), 2u * 2 * 4);
  EXPECT_EQ(first->pixels.data(), bytes.data() + 6 + 6);
  // Row 0, byte column 0: the leftmost pixel (colour 15) in bit 7 of every plane.
  EXPECT_EQ(first->pixels[0], 0x80);
  EXPECT_EQ(first->pixels[3], 0x80);
  // Row 1, byte column 1, plane 0: the rightmost pixel in bit 0.
  EXPECT_EQ(first->pixels[8 + 4], 0x01);

  auto second = find_sprite(bytes, 2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->plane_mask, 0x06);
  EXPECT_EQ(second->plane_count, 2);
  EXPECT_EQ(second->width_units, 3);  // 40 pixels rounded up to 48
  EXPECT_EQ(second->height, 3);
  EXPECT_EQ(second->pixels.size(), 3u * 6 * 2);
  EXPECT_EQ(second->pixels.data() + second->pixels.size(), bytes.data() + bytes.size());
}

TEST(EgaSheet, NumbersOutsideOneToCountFindNothing) {
  std::vector<std::uint8_t> bytes = two_sprite_sheet();
  for (int sprite : {0, -1, 3, 65535}) EXPECT_FALSE(find_sprite(bytes, sprite)) << sprite;
  std::vector<std::uint8_t> zeros(40000, 0);
  EXPECT_FALSE(find_sprite(zeros, 1));
  EXPECT_FALSE(find_sprite({}, 1));
}

struct Corruption {
  std::string name;
  std::function<void(std::vector<std::uint8_t>&)> apply;
};

// In a one-sprite sheet, bytes 2 and 3 hold the offset of sprite 1, whose header follows at 4.
constexpr std::size_t kRecord = 4;

const Corruption kCorruptions[] = {
    {"count beyond the index", [](auto& b) { b.resize(2); }},
    {"index entry past the end", [](auto& b) { b[2] = 0xFF; }},
    {"header past the end", [](auto& b) { b[3] = static_cast<std::uint8_t>(b.size() - 4); }},
    {"pixel data one byte short", [](auto& b) { b.pop_back(); }},
    {"height beyond the data", [](auto& b) { b[kRecord + 5] = 60; }},
    {"width beyond the data", [](auto& b) { b[kRecord + 2] = 0x7F; }},
    {"zero width",
     [](auto& b) {
       b[kRecord + 2] = 0;
       b[kRecord + 3] = 0;
     }},
    {"zero height",
     [](auto& b) {
       b[kRecord + 4] = 0;
       b[kRecord + 5] = 0;
     }},
    {"plane count above the mask", [](auto& b) { b[kRecord + 1] = 4; }},
    {"plane count below the mask", [](auto& b) { b[kRecord + 1] = 1; }},
    {"no planes",
     [](auto& b) {
       b[kRecord] = 0;
       b[kRecord + 1] = 0;
     }},
    {"mask bits above plane 3",
     [](auto& b) {
       b[kRecord] = 0x13;
       b[kRecord + 1] = 3;
     }},
};

// A one-sprite sheet of a 32 x 8 sprite in planes 0 and 1 (the last record of the sheet).
std::vector<std::uint8_t> one_sprite_sheet() {
  return sheetcodec::assemble_ega_sheet(
      {sheetcodec::encode_ega_record(IndexedImage(32, 8, 3), 0x03)});
}

TEST(EgaSheet, CorruptSheetsFindNothingAndDrawNothing) {
  testing_support::FakeMachine machine;
  display::ega::EgaDisplay display(machine);
  display.video_init('\0');
  ega_test::ReferenceScreen blank;
  ASSERT_TRUE(find_sprite(one_sprite_sheet(), 1));
  for (const auto& corruption : kCorruptions) {
    SCOPED_TRACE(corruption.name);
    std::vector<std::uint8_t> bytes = one_sprite_sheet();
    corruption.apply(bytes);
    EXPECT_FALSE(find_sprite(bytes, 1));
    // Exactly as large as the file, so that any read past it is caught by the sanitizers.
    display::SheetBuffer sheet = ega_test::load_sheet(bytes, bytes.size());
    for (int x : {0, 5, 300}) {
      display::draw_sprite(display, sheet, 1, x, 190);
      display::draw_sprite_mirrored(display, sheet, 1, x, 0);
      display::draw_picture(display, sheet, 1, x, 100);
    }
    EXPECT_TRUE(ega_test::same_screen(display, blank));
  }
}

TEST(EgaSheet, OnlyTheLoadedPartOfTheBufferIsASheet) {
  testing_support::FakeMachine machine;
  display::ega::EgaDisplay display(machine);
  display.video_init('\0');
  std::vector<std::uint8_t> bytes = one_sprite_sheet();
  display::SheetBuffer sheet = ega_test::load_sheet(bytes);
  // What an earlier, longer file left behind must not complete a shorter one.
  sheet.set_loaded_size(bytes.size() - 1);
  display::draw_picture(display, sheet, 1, 0, 0);
  EXPECT_EQ(screen_test::pixel(display, 0, 0), 0);
  sheet.set_loaded_size(bytes.size());
  display::draw_picture(display, sheet, 1, 0, 0);
  EXPECT_EQ(screen_test::pixel(display, 0, 0), 3);
}

struct SheetProblemCase {
  const char* name;
  std::size_t at;  // the byte changed, or the size cut to when `value` is negative
  int value;
  const char* problem;
};

void PrintTo(const SheetProblemCase& c, std::ostream* os) {
  *os << c.name;
}

class SheetProblem : public ::testing::TestWithParam<SheetProblemCase> {};

// The two-sprite sheet: count, entries 6 and 28, then the records (header 6 bytes each).
TEST_P(SheetProblem, NamesTheFirstFault) {
  std::vector<std::uint8_t> bytes = two_sprite_sheet();
  ASSERT_EQ(display::ega::sheet_problem(bytes, 2), "");
  const SheetProblemCase& c = GetParam();
  if (c.value < 0) {
    bytes.resize(c.at);
  } else {
    bytes.at(c.at) = static_cast<std::uint8_t>(c.value);
  }
  EXPECT_EQ(display::ega::sheet_problem(bytes, 2), c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, SheetProblem,
    ::testing::Values(
        SheetProblemCase{"TooFewSprites", 1, 1, "it has 1 sprites where the program needs 2"},
        SheetProblemCase{"IndexCut", 4, -1, "its index of 2 sprites runs past the end of the file"},
        SheetProblemCase{"EntryIntoTheIndex", 3, 4, "sprite 1 points into the index"},
        SheetProblemCase{"HeaderPastTheEnd", 30, -1, "sprite 2 points past the end of the file"},
        SheetProblemCase{"PlaneAboveThree", 6, 0x1F,
                         "sprite 1 has a bad plane mask or plane count"},
        SheetProblemCase{"PlaneCountWrong", 7, 3, "sprite 1 has a bad plane mask or plane count"},
        SheetProblemCase{"NoPlanes", 28, 0, "sprite 2 has a bad plane mask or plane count"},
        SheetProblemCase{"NoWidth", 9, 0, "sprite 1 has no width or no height"},
        SheetProblemCase{"NoHeight", 33, 0, "sprite 2 has no width or no height"},
        SheetProblemCase{"TallerThanTheScreen", 32, 1,
                         "sprite 2 is larger than the screen (48 x 259 pixels)"},
        SheetProblemCase{"PixelsCut", 60, -1, "sprite 2 runs past the end of the file"}),
    [](const ::testing::TestParamInfo<SheetProblemCase>& info) { return info.param.name; });

TEST(SheetProblemOfSoundSheets, SpritesNeededAreAtMostTheCountAndSharedRecordsAreFine) {
  std::vector<std::uint8_t> bytes = two_sprite_sheet();
  EXPECT_EQ(display::ega::sheet_problem(bytes, 0), "");
  EXPECT_EQ(display::ega::sheet_problem(bytes, 3), "it has 2 sprites where the program needs 3");
  // Both entries naming one record, as the generator does for sprites with the same picture.
  bytes[4] = 0;
  bytes[5] = 6;
  EXPECT_EQ(display::ega::sheet_problem(bytes, 2), "");
  EXPECT_EQ(display::ega::sheet_problem({}, 0), "the file is empty");
}

}  // namespace
