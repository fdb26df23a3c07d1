#include "harness/sheet_fuzz.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <span>

#include "display/backend.h"
#include "display/cga/sprite_record.h"
#include "display/draw.h"
#include "display/ega/sprite_record.h"
#include "display/program_backends.h"
#include "display/sheet.h"
#include "harness/fake_machine.h"

namespace sheet_fuzz {
namespace {

// What the fuzz needs to know of a sheet format besides its back-end's check.
struct Format {
  // The byte order of word 0, which holds the sprites a sheet names (in four-colour sheets the
  // generator keeps the count there, in the word the game does not read).
  bool count_big_endian;
  bool (*finds_sprite)(std::span<const std::uint8_t> sheet, int sprite);
  // Whether the check reads a sheet to its last byte, so that one cut short never passes: a
  // four-colour sheet may end in a mask that the check does not ask for.
  bool cut_sheets_refused;

  int sprite_count(std::span<const std::uint8_t> sheet) const {
    if (sheet.size() < 2) return 0;
    return count_big_endian ? sheet[0] << 8 | sheet[1] : sheet[0] | sheet[1] << 8;
  }
  void set_sprite_count(Bytes& sheet, int count) const {
    const auto high = static_cast<std::uint8_t>(count >> 8);
    const auto low = static_cast<std::uint8_t>(count);
    sheet[0] = count_big_endian ? high : low;
    sheet[1] = count_big_endian ? low : high;
  }
};

constexpr Format kEgaFormat{
    .count_big_endian = true,
    .finds_sprite = [](std::span<const std::uint8_t> sheet, int sprite) -> bool {
      return display::ega::find_sprite(sheet, sprite).has_value();
    },
    .cut_sheets_refused = true,
};

constexpr Format kCgaFormat{
    .count_big_endian = false,
    .finds_sprite = [](std::span<const std::uint8_t> sheet, int sprite) -> bool {
      return display::cga::find_sprite(sheet, sprite, false).has_value();
    },
    .cut_sheets_refused = false,
};

// A program's format, found by its sheet check, so that programs sharing a format share its row.
const Format& format_of(const display::ProgramDescription& program) {
  return program.sheet_problem == &display::cga::sheet_problem ? kCgaFormat : kEgaFormat;
}

enum class Damage { kTruncate, kFlipBytes, kRandomIndexEntry, kRandomCount };

void damage(Bytes& sheet, Damage kind, const Format& format, std::mt19937& random) {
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
      const auto count = static_cast<std::size_t>(format.sprite_count(sheet));
      std::size_t entry = 2 + 2 * below(count + 2);
      if (entry + 1 < sheet.size()) {
        sheet[entry] = byte();
        sheet[entry + 1] = byte();
      }
      break;
    }
    case Damage::kRandomCount:
      if (sheet.size() >= 2) format.set_sprite_count(sheet, static_cast<int>(below(512)));
      break;
  }
}

// A sprite in the ways the game draws: in one of five ways a round at places that clip at each
// edge, then plain, mirrored and as a picture at (x, y).
void draw_every_way(display::Backend& screen, const display::SheetBuffer& buffer, int sprite,
                    long round, int x, int y) {
  switch (round % 5) {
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
  display::draw_sprite(screen, buffer, sprite, x, y);
  display::draw_sprite_mirrored(screen, buffer, sprite, y, x);
  display::draw_picture(screen, buffer, sprite, x, y);
}

}  // namespace

std::vector<Bytes> read_sheets(const std::filesystem::path& folder,
                               const display::ProgramDescription& program) {
  std::vector<Bytes> sheets;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != program.sheet_extension) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    sheets.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return sheets;
}

Tally run(const display::ProgramDescription& program, const std::vector<Bytes>& sheets,
          std::uint32_t seed, long rounds) {
  Tally tally;
  if (sheets.empty()) {
    tally.fault = "no sheets to damage";
    return tally;
  }
  const Format& format = format_of(program);
  testing_support::FakeMachine machine;
  std::unique_ptr<display::Backend> screen = display::make_backend(program.id, machine);
  screen->video_init('\0');
  std::mt19937 random(seed);
  auto below = [&](std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  // The largest of the game's buffers.
  display::SheetBuffer buffer(display::kTileBufferSize);
  for (long round = 0; round < rounds && tally.fault.empty(); ++round) {
    Bytes sheet = sheets[below(sheets.size())];
    sheet.resize(std::min(sheet.size(), buffer.capacity()));
    auto kind = static_cast<Damage>(below(4));
    damage(sheet, kind, format, random);
    std::copy(sheet.begin(), sheet.end(), buffer.storage().begin());
    buffer.set_loaded_size(sheet.size());
    std::span<const std::uint8_t> contents = buffer.contents();
    const int count = format.sprite_count(contents);
    const bool passed = screen->program().sheet_problem(contents, count).empty();
    if (kind == Damage::kTruncate) ++tally.truncations;
    if (passed && kind == Damage::kTruncate && format.cut_sheets_refused) {
      tally.fault = "a sheet cut to " + std::to_string(sheet.size()) + " bytes passed the check";
    }
    for (int sprite = 1; sprite <= count && passed && tally.fault.empty(); ++sprite) {
      if (!format.finds_sprite(contents, sprite)) {
        tally.fault = "sprite " + std::to_string(sprite) + " of a sheet that passed is not found";
      }
    }
    // A damaged sheet is never drawn from by the game; the drawing stays safe all the same,
    // past the end of the index too.
    const int x = static_cast<int>(below(330)) - 5;
    const int y = static_cast<int>(below(210)) - 5;
    for (int sprite :
         {count + 1, 1 + static_cast<int>(below(static_cast<std::size_t>(count) + 1))}) {
      draw_every_way(*screen, buffer, sprite, round, x, y);
    }
    screen->show_title_picture(display::TitlePicture::kSwap, buffer);
    ++(passed ? tally.accepted : tally.refused);
  }
  return tally;
}

}  // namespace sheet_fuzz
