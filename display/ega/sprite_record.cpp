#include "display/ega/sprite_record.h"

#include <bit>

namespace display::ega {
namespace {

std::uint16_t big_endian16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

constexpr std::size_t kRecordHeaderSize = 6;

}  // namespace

std::optional<SpriteRecord> find_sprite(std::span<const std::uint8_t> sheet, int sprite) {
  if (sheet.size() < 2 || sprite < 1 || sprite > big_endian16(sheet, 0)) return std::nullopt;
  std::size_t entry = 2 * static_cast<std::size_t>(sprite);
  if (entry + 2 > sheet.size()) return std::nullopt;
  std::size_t at = big_endian16(sheet, entry);
  if (at + kRecordHeaderSize > sheet.size()) return std::nullopt;

  SpriteRecord record;
  record.plane_mask = sheet[at];
  record.plane_count = sheet[at + 1];
  record.width_units = big_endian16(sheet, at + 2);
  record.height = big_endian16(sheet, at + 4);
  if ((record.plane_mask & 0xF0) != 0 || record.plane_count == 0 ||
      record.plane_count != std::popcount(record.plane_mask) || record.width_units == 0 ||
      record.height == 0) {
    return std::nullopt;
  }
  std::size_t data_size = record.bytes_per_row() * static_cast<std::size_t>(record.height);
  std::size_t data_start = at + kRecordHeaderSize;
  if (data_size > sheet.size() - data_start) return std::nullopt;
  record.pixels = sheet.subspan(data_start, data_size);
  return record;
}

}  // namespace display::ega
