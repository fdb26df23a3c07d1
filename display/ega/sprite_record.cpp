#include "display/ega/sprite_record.h"

#include <bit>

namespace display::ega {
namespace {

std::uint16_t big_endian16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

constexpr std::size_t kRecordHeaderSize = 6;

enum class RecordFault { kNone, kPastTheEnd, kPlanes, kEmpty, kPixelsPastTheEnd };

// The record at `at`, or why there is none.
RecordFault read_record(std::span<const std::uint8_t> sheet, std::size_t at, SpriteRecord& record) {
  if (at + kRecordHeaderSize > sheet.size()) return RecordFault::kPastTheEnd;
  record.plane_mask = sheet[at];
  record.plane_count = sheet[at + 1];
  record.width_units = big_endian16(sheet, at + 2);
  record.height = big_endian16(sheet, at + 4);
  if ((record.plane_mask & 0xF0) != 0 || record.plane_count == 0 ||
      record.plane_count != std::popcount(record.plane_mask)) {
    return RecordFault::kPlanes;
  }
  if (record.width_units == 0 || record.height == 0) return RecordFault::kEmpty;
  std::size_t data_size = record.bytes_per_row() * static_cast<std::size_t>(record.height);
  std::size_t data_start = at + kRecordHeaderSize;
  if (data_size > sheet.size() - data_start) return RecordFault::kPixelsPastTheEnd;
  record.pixels = sheet.subspan(data_start, data_size);
  return RecordFault::kNone;
}

std::string sprite_problem(int sprite, const std::string& what) {
  return "sprite " + std::to_string(sprite) + " " + what;
}

}  // namespace

std::optional<SpriteRecord> find_sprite(std::span<const std::uint8_t> sheet, int sprite) {
  if (sheet.size() < 2 || sprite < 1 || sprite > big_endian16(sheet, 0)) return std::nullopt;
  std::size_t entry = 2 * static_cast<std::size_t>(sprite);
  if (entry + 2 > sheet.size()) return std::nullopt;
  SpriteRecord record;
  if (read_record(sheet, big_endian16(sheet, entry), record) != RecordFault::kNone) {
    return std::nullopt;
  }
  return record;
}

std::string sheet_problem(std::span<const std::uint8_t> sheet, int sprites_needed) {
  if (sheet.empty()) return "the file is empty";
  if (sheet.size() < 2) return "the file is too short to hold its sprite count";
  int count = big_endian16(sheet, 0);
  if (count < sprites_needed) {
    return "it has " + std::to_string(count) + " sprites where the program needs " +
           std::to_string(sprites_needed);
  }
  std::size_t index_end = 2 + 2 * static_cast<std::size_t>(count);
  if (index_end > sheet.size()) {
    return "its index of " + std::to_string(count) + " sprites runs past the end of the file";
  }
  for (int sprite = 1; sprite <= count; ++sprite) {
    std::size_t at = big_endian16(sheet, 2 * static_cast<std::size_t>(sprite));
    if (at < index_end) return sprite_problem(sprite, "points into the index");
    SpriteRecord record;
    RecordFault fault = read_record(sheet, at, record);
    bool sized = fault == RecordFault::kNone || fault == RecordFault::kPixelsPastTheEnd;
    if (sized && (record.width_units > kMaxWidthUnits || record.height > kMaxHeight)) {
      return sprite_problem(sprite, "is larger than the screen (" +
                                        std::to_string(16 * record.width_units) + " x " +
                                        std::to_string(record.height) + " pixels)");
    }
    switch (fault) {
      case RecordFault::kNone:
        break;
      case RecordFault::kPastTheEnd:
        return sprite_problem(sprite, "points past the end of the file");
      case RecordFault::kPlanes:
        return sprite_problem(sprite, "has a bad plane mask or plane count");
      case RecordFault::kEmpty:
        return sprite_problem(sprite, "has no width or no height");
      case RecordFault::kPixelsPastTheEnd:
        return sprite_problem(sprite, "runs past the end of the file");
    }
  }
  return "";
}

}  // namespace display::ega
