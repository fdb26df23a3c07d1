#include "display/cga/sprite_record.h"

#include "display/sheet_check.h"

namespace display::cga {
namespace {

std::uint16_t little_endian16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

std::optional<SpriteRecord> record_at(std::span<const std::uint8_t> bytes, std::size_t offset,
                                      bool with_mask) {
  if (offset > bytes.size() || bytes.size() - offset < kRecordHeaderSize) return std::nullopt;
  SpriteRecord record;
  record.height = little_endian16(bytes, offset + 2);
  record.bytes_per_row = little_endian16(bytes, offset + 4);
  if (record.height == 0 || record.bytes_per_row == 0) return std::nullopt;
  const std::size_t size = record.plane_size();
  const std::size_t data_start = offset + kRecordHeaderSize;
  const std::size_t available = bytes.size() - data_start;
  if (size > available || (with_mask && 2 * size > available)) return std::nullopt;
  record.header = bytes.subspan(offset, kRecordHeaderSize);
  record.image = bytes.subspan(data_start, size);
  if (with_mask) record.mask = bytes.subspan(data_start + size, size);
  return record;
}

std::optional<SpriteRecord> find_sprite(std::span<const std::uint8_t> sheet, int sprite,
                                        bool with_mask) {
  if (sprite < 1) return std::nullopt;
  const std::size_t entry = 2 * static_cast<std::size_t>(sprite);
  if (entry + 2 > sheet.size()) return std::nullopt;
  return record_at(sheet, little_endian16(sheet, entry), with_mask);
}

std::string sheet_problem(std::span<const std::uint8_t> sheet, int sprites_needed) {
  if (sheet.empty()) return "the file is empty";
  const std::size_t index_end = 2 + 2 * static_cast<std::size_t>(sprites_needed);
  if (index_end > sheet.size()) {
    return "its index of " + std::to_string(sprites_needed) +
           " sprites runs past the end of the file";
  }
  for (int sprite = 1; sprite <= sprites_needed; ++sprite) {
    const std::size_t at = little_endian16(sheet, 2 * static_cast<std::size_t>(sprite));
    if (at < index_end) return sprite_problem(sprite, "points into the index");
    if (at > sheet.size() || sheet.size() - at < kRecordHeaderSize) {
      return sprite_problem(sprite, "points past the end of the file");
    }
    const int height = little_endian16(sheet, at + 2);
    const int bytes_per_row = little_endian16(sheet, at + 4);
    if (height == 0 || bytes_per_row == 0)
      return sprite_problem(sprite, "has no width or no height");
    if (bytes_per_row > kMaxBytesPerRow || height > kMaxSpriteHeight) {
      return sprite_problem(sprite, "is larger than the screen (" +
                                        std::to_string(4 * bytes_per_row) + " x " +
                                        std::to_string(height) + " pixels)");
    }
    if (!record_at(sheet, at, false))
      return sprite_problem(sprite, "runs past the end of the file");
  }
  return "";
}

}  // namespace display::cga
