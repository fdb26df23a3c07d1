#include "display/cga/sprite_record.h"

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

}  // namespace display::cga
