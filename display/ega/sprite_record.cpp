#include "display/ega/sprite_record.h"

#include "display/sheet_check.h"

namespace display::ega {
namespace {

using record_reading::big_endian16;
using record_reading::read_record;
using record_reading::RecordFault;

}  // namespace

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
    if (sized && (record.width_units > kMaxWidthUnits || record.height > kMaxSpriteHeight)) {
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
