#include "harness/sheet_fuzz.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "display/draw.h"
#include "display/ega/ega_display.h"
#include "display/ega/sprite_record.h"
#include "display/sheet.h"
#include "harness/fake_machine.h"

namespace sheet_fuzz {
namespace {

enum class Damage { kTruncate, kFlipBytes, kRandomIndexEntry, kRandomCount };

void damage(Bytes& sheet, Damage kind, std::mt19937& random) {
  auto below = [&](std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  auto byte = [&] { return static_cast<std::uint8_t>(random()); };
  switch (kind) {
    case Damage::kTruncate:
      sheet.resize(below(sheet.size()));
      break;
    case Damage::kFlipBytes:
      for (std::size_t n = 1 + below(8); n > 0 && !sheet.empty(); --n)
        sheet[below(sheet.size())] ^= byte();
      break;
    case Damage::kRandomIndexEntry: {
      std::size_t count = sheet.size() >= 2 ? (sheet[0] << 8 | sheet[1]) : 0;
      std::size_t entry = 2 + 2 * below(count + 2);
      if (entry + 1 < sheet.size()) {
        sheet[entry] = byte();
        sheet[entry + 1] = byte();
      }
      break;
    }
    case Damage::kRandomCount:
      if (sheet.size() >= 2) {
        sheet[0] = byte() & 0x01;
        sheet[1] = byte();
      }
      break;
  }
}

// A sprite in one of the ways the game draws: plain, mirrored, clipped at each edge.
void draw_one_way(display::ega::EgaDisplay& screen, const display::SheetBuffer& buffer, int sprite,
                  long way) {
  switch (way % 5) {
    case 0:
      display::draw_sprite(screen, buffer, sprite, 0, 0);
      break;
    case 1:
      display::draw_sprite_mirrored(screen, buffer, sprite, 7, 3);
      break;
    case 2:
      display::draw_picture(screen, buffer, sprite, -5, 190);
      break;
    case 3:
      display::draw_picture_clipped(screen, buffer, sprite, 300, 150, 0, 154);
      break;
    default:
      display::draw_sprite_clip_top(screen, buffer, sprite, 313, -2);
      break;
  }
}

}  // namespace

std::vector<Bytes> read_sheets(const std::filesystem::path& folder) {
  std::vector<Bytes> sheets;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".img") continue;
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
  testing_support::FakeMachine machine;
  display::ega::EgaDisplay screen(machine);
  screen.video_init('\0');
  // The largest of the game's buffers.
  display::SheetBuffer buffer(display::kTileBufferSize);
  for (long round = 0; round < rounds && tally.fault.empty(); ++round) {
    Bytes sheet = sheets[random() % sheets.size()];
    sheet.resize(std::min(sheet.size(), buffer.capacity()));
    auto kind = static_cast<Damage>(random() % 4);
    damage(sheet, kind, random);
    std::copy(sheet.begin(), sheet.end(), buffer.storage().begin());
    buffer.set_loaded_size(sheet.size());
    std::span<const std::uint8_t> contents = buffer.contents();
    int count = contents.size() >= 2 ? (contents[0] << 8 | contents[1]) : 0;
    bool passed = display::ega::sheet_problem(contents, 0).empty();
    if (kind == Damage::kTruncate) ++tally.truncations;
    if (passed && kind == Damage::kTruncate) {
      tally.fault = "a sheet cut to " + std::to_string(sheet.size()) + " bytes passed the check";
    }
    for (int sprite = 1; sprite <= count && passed && tally.fault.empty(); ++sprite) {
      if (!display::ega::find_sprite(contents, sprite)) {
        tally.fault = "sprite " + std::to_string(sprite) + " of a sheet that passed is not found";
      }
    }
    // A damaged sheet is never drawn from by the game; the drawing stays safe all the same,
    // past the end of the index too.
    for (int sprite : {count + 1, 1 + static_cast<int>(random() % (count + 1))}) {
      draw_one_way(screen, buffer, sprite, round);
    }
    ++(passed ? tally.accepted : tally.refused);
  }
  return tally;
}

}  // namespace sheet_fuzz
