#include "harness/cga_sheet_fuzz.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "display/cga/cga_display.h"
#include "display/cga/sprite_record.h"
#include "display/draw.h"
#include "display/sheet.h"
#include "harness/fake_machine.h"

namespace cga_sheet_fuzz {

std::vector<Bytes> read_sheets(const std::filesystem::path& folder) {
  std::vector<Bytes> sheets;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".cmg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    sheets.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return sheets;
}

Tally run(const std::vector<Bytes>& sheets, std::uint32_t seed, long rounds) {
  Tally tally;
  if (sheets.empty()) {
    tally.fault = "no sheets to damage";
    return tally;
  }
  std::mt19937 random(seed);
  auto below = [&](std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  testing_support::FakeMachine machine;
  display::cga::CgaDisplay screen(machine);
  screen.video_init('\0');
  // The largest of the game's buffers.
  display::SheetBuffer buffer(display::kTileBufferSize);
  for (long round = 0; round < rounds && tally.fault.empty(); ++round) {
    Bytes sheet = sheets[below(sheets.size())];
    sheet.resize(std::min(sheet.size(), buffer.capacity()));
    // The generator keeps the sprite count in the word the game does not read.
    const int count = sheet.size() >= 2 ? sheet[0] | (sheet[1] << 8) : 0;
    switch (round % 3) {
      case 0:
        sheet.resize(below(sheet.size()));
        break;
      case 1:
        for (std::size_t n = 1 + below(8); n > 0 && !sheet.empty(); --n) {
          sheet[below(sheet.size())] ^= static_cast<std::uint8_t>(random());
        }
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
    const bool passed = display::cga::sheet_problem(buffer.contents(), count).empty();
    ++(passed ? tally.accepted : tally.refused);
    for (int sprite = 1; passed && sprite <= count && tally.fault.empty(); ++sprite) {
      if (!display::cga::find_sprite(buffer.contents(), sprite, false)) {
        tally.fault = "sprite " + std::to_string(sprite) + " of a sheet that passed is not found";
      }
    }
    // A damaged sheet is never drawn from by the game; the drawing stays safe all the same,
    // past the sprites it names too.
    const int x = static_cast<int>(below(330)) - 5;
    const int y = static_cast<int>(below(210)) - 5;
    for (int sprite : {count + 1, 1 + static_cast<int>(below(static_cast<std::size_t>(count)))}) {
      display::draw_sprite(screen, buffer, sprite, x, y);
      display::draw_sprite_mirrored(screen, buffer, sprite, y, x);
      display::draw_picture(screen, buffer, sprite, x, y);
    }
    screen.show_raw_picture(buffer);
  }
  return tally;
}

}  // namespace cga_sheet_fuzz
