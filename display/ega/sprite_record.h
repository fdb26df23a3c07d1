// Finding one sprite of a 16-colour sheet: a big-endian count, an index of big-endian record
// offsets, then records of interleaved bit planes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace display::ega {

struct SpriteRecord {
  std::uint8_t plane_mask = 0;  // bit p set: plane p is stored
  int plane_count = 0;
  int width_units = 0;  // units of 16 pixels
  int height = 0;
  // height rows of 2 x width_units byte columns, each column one byte per stored plane.
  std::span<const std::uint8_t> pixels;

  int bytes_per_plane_row() const { return 2 * width_units; }
  std::size_t bytes_per_row() const {
    return static_cast<std::size_t>(bytes_per_plane_row()) * static_cast<std::size_t>(plane_count);
  }
};

// Reading records, shared by the draws (inline, as every draw starts with it) and the check.
namespace record_reading {

inline std::uint16_t big_endian16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

inline constexpr std::size_t kRecordHeaderSize = 6;

// The planes a 4-bit plane mask selects: a table, since without a population-count instruction
// in the baseline the compiler calls a library function for it.
inline constexpr std::array<int, 16> kPlanesInMask{0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

enum class RecordFault { kNone, kPastTheEnd, kPlanes, kEmpty, kPixelsPastTheEnd };

// The record at `at`, or why there is none.
inline RecordFault read_record(std::span<const std::uint8_t> sheet, std::size_t at,
                               SpriteRecord& record) {
  if (at + kRecordHeaderSize > sheet.size()) return RecordFault::kPastTheEnd;
  record.plane_mask = sheet[at];
  record.plane_count = sheet[at + 1];
  record.width_units = big_endian16(sheet, at + 2);
  record.height = big_endian16(sheet, at + 4);
  if ((record.plane_mask & 0xF0) != 0 || record.plane_count == 0 ||
      record.plane_count != kPlanesInMask[record.plane_mask]) {
    return RecordFault::kPlanes;
  }
  if (record.width_units == 0 || record.height == 0) return RecordFault::kEmpty;
  const std::size_t data_size = record.bytes_per_row() * static_cast<std::size_t>(record.height);
  const std::size_t data_start = at + kRecordHeaderSize;
  if (data_size > sheet.size() - data_start) return RecordFault::kPixelsPastTheEnd;
  record.pixels = sheet.subspan(data_start, data_size);
  return RecordFault::kNone;
}

}  // namespace record_reading

// The record of sprite `sprite` (1-based) of a loaded sheet, or nothing when the number is outside
// 1 .. count, or the index entry, the header or the pixel data lie past the end of `sheet`, or the
// header is inconsistent (plane count not that of the mask, no planes, zero width or height).
inline std::optional<SpriteRecord> find_sprite(std::span<const std::uint8_t> sheet, int sprite) {
  using record_reading::big_endian16;
  std::optional<SpriteRecord> found;
  const std::size_t entry = 2 * static_cast<std::size_t>(sprite);
  if (sheet.size() >= 2 && sprite >= 1 && sprite <= big_endian16(sheet, 0) &&
      entry + 2 <= sheet.size()) {
    found.emplace();
    if (record_reading::read_record(sheet, big_endian16(sheet, entry), *found) !=
        record_reading::RecordFault::kNone) {
      found.reset();
    }
  }
  return found;
}

// The widest sprite that may be drawn: the whole screen (display::kMaxSpriteHeight the tallest).
inline constexpr int kMaxWidthUnits = 20;

// What is wrong with a whole sheet file ("" when nothing): it must hold at least
// `sprites_needed` sprites, its index must lie inside the file, and every entry must point
// past the index to a record whose header is sound, whose size is within the screen's and
// whose pixels lie inside the file. A sheet that passes draws every sprite of its index.
std::string sheet_problem(std::span<const std::uint8_t> sheet, int sprites_needed);

}  // namespace display::ega
