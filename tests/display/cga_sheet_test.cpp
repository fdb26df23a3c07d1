// The check of four-colour sheets as they are loaded, and a short round of damaged copies of the
// game's own sheets (bench/sheet_fuzz_bench runs a long one).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/cga/game_cga.h"
#include "display/cga/sprite_record.h"
#include "harness/sheet_fuzz.h"
#include "tests/display/cga_reference.h"

namespace {

using cga_test::masked;
using cga_test::solid;
using cga_test::unmasked;
using display::cga::sheet_problem;

// Two sprites: an 8 x 2 picture without mask and a 4 x 3 sprite with its mask.
std::vector<std::uint8_t> two_sprite_sheet() {
  return sheetcodec::assemble_cga_sheet(
      {cga_test::record_of(unmasked(solid(8, 2, 1))),
       cga_test::record_of(masked(solid(4, 3, 2), std::vector<bool>(12, false)))});
}

struct Damage {
  std::string name;
  std::function<void(std::vector<std::uint8_t>&)> apply;
  std::string problem;
};

// The index starts at byte 2 (the word at 0 is not read); sprite 1's record is at byte 6.
const Damage kDamages[] = {
    {"nothing", [](auto&) {}, ""},
    {"the word at offset 0", [](auto& b) { b[0] = b[1] = 0xEE; }, ""},
    {"empty", [](auto& b) { b.clear(); }, "the file is empty"},
    {"index cut short", [](auto& b) { b.resize(5); },
     "its index of 2 sprites runs past the end of the file"},
    {"entry into the index", [](auto& b) { b[2] = 4; }, "sprite 1 points into the index"},
    {"entry past the end", [](auto& b) { b[4] = 0xFF; },
     "sprite 2 points past the end of the file"},
    {"header cut", [](auto& b) { b[4] = static_cast<std::uint8_t>(b.size() - 5); },
     "sprite 2 points past the end of the file"},
    {"no height", [](auto& b) { b[6 + 2] = 0; }, "sprite 1 has no width or no height"},
    {"no width", [](auto& b) { b[6 + 4] = 0; }, "sprite 1 has no width or no height"},
    {"wider than the screen", [](auto& b) { b[6 + 4] = 81; },
     "sprite 1 is larger than the screen (324 x 2 pixels)"},
    {"taller than the screen", [](auto& b) { b[6 + 2] = 201; },
     "sprite 1 is larger than the screen (8 x 201 pixels)"},
    {"image cut", [](auto& b) { b.resize(6 + 6 + 4 + 6 + 2); },
     "sprite 2 runs past the end of the file"},
    // A transparent sprite's mask is not asked for: cut, the sprite draws nothing transparent.
    {"mask cut", [](auto& b) { b.pop_back(); }, ""},
};

TEST(CgaSheet, TheCheckNamesWhatIsWrong) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    std::vector<std::uint8_t> bytes = two_sprite_sheet();
    d.apply(bytes);
    EXPECT_EQ(sheet_problem(bytes, 2), d.problem);
  }
  // Sprites past those the program needs are not looked at.
  std::vector<std::uint8_t> bytes = two_sprite_sheet();
  bytes[4] = 0xFF;
  EXPECT_EQ(sheet_problem(bytes, 1), "");
}

// The game's own sheets, damaged at random: a sheet the check lets through holds every record it
// names, and no draw from any of them reads or writes outside its buffers.
TEST(CgaSheet, DamagedGameSheetsAreRefusedOrHoldEveryRecord) {
  std::vector<sheet_fuzz::Bytes> sheets =
      sheet_fuzz::read_sheets(GAME_ARTWORK_DIR, display::cga::kGameCga);
  ASSERT_GE(sheets.size(), 9u);
  sheet_fuzz::Tally tally = sheet_fuzz::run(display::cga::kGameCga, sheets, 20240613, 4000);
  EXPECT_EQ(tally.fault, "");
  EXPECT_GT(tally.accepted, 0);
  EXPECT_GT(tally.refused, 0);
  EXPECT_GT(tally.truncations, 0);
}

}  // namespace
