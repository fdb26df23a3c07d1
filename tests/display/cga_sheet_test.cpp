// The check of four-colour sheets as they are loaded, and damaged copies of the game's own
// sheets through the check and every way of drawing (the sanitizer build catches a stray read
// or write).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "display/cga/cga_display.h"
#include "display/cga/sprite_record.h"
#include "display/draw.h"
#include "harness/fake_machine.h"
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

std::vector<std::vector<std::uint8_t>> game_sheets() {
  std::vector<std::vector<std::uint8_t>> sheets;
  for (const auto& entry : std::filesystem::directory_iterator(GAME_ARTWORK_DIR)) {
    if (entry.path().extension() != ".cmg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    sheets.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return sheets;
}

// Each sheet checked for its own sprite count (the records' offsets all follow the index); a
// sheet that passes has every record it names, and drawing from any sheet at all, in every way
// the game draws, stays inside the sheet and the frame buffer.
TEST(CgaSheet, DamagedGameSheetsAreRefusedOrHoldEveryRecord) {
  std::vector<std::vector<std::uint8_t>> sheets = game_sheets();
  ASSERT_GE(sheets.size(), 9u);
  std::mt19937 random(20240613);
  auto below = [&](std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  testing_support::FakeMachine machine;
  display::cga::CgaDisplay screen(machine);
  screen.video_init('\0');
  display::SheetBuffer buffer(display::kTileBufferSize);
  long accepted = 0;
  long refused = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::uint8_t> sheet = sheets[below(sheets.size())];
    const int count = sheet[0] | (sheet[1] << 8);
    switch (round % 3) {
      case 0:
        sheet.resize(below(sheet.size()));
        break;
      case 1:
        for (std::size_t n = 1 + below(8); n > 0; --n) sheet[below(sheet.size())] ^= random();
        break;
      default: {
        std::size_t entry = 2 + 2 * below(static_cast<std::size_t>(count) + 2);
        if (entry + 1 < sheet.size()) {
          sheet[entry] = static_cast<std::uint8_t>(random());
          sheet[entry + 1] = static_cast<std::uint8_t>(random());
        }
        break;
      }
    }
    std::copy(sheet.begin(), sheet.end(), buffer.storage().begin());
    buffer.set_loaded_size(sheet.size());
    const bool passed = sheet_problem(buffer.contents(), count).empty();
    ++(passed ? accepted : refused);
    for (int sprite = 1; passed && sprite <= count; ++sprite) {
      ASSERT_TRUE(display::cga::find_sprite(buffer.contents(), sprite, false))
          << "round " << round << ": sprite " << sprite << " of a sheet that passed";
    }
    for (int sprite : {count + 1, 1 + static_cast<int>(below(static_cast<std::size_t>(count)))}) {
      display::draw_sprite(screen, buffer, sprite, static_cast<int>(below(330)) - 5, 3);
      display::draw_sprite_mirrored(screen, buffer, sprite, 7, static_cast<int>(below(210)) - 5);
      display::draw_picture(screen, buffer, sprite, -5, 190);
      screen.show_raw_picture(buffer);
    }
  }
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
