// Finding one sprite of a four-colour sheet: a little-endian index of record offsets (the word at
// offset 0 is not read), then records of a 6-byte header (a word not read, H, B), H x B image
// bytes and, for sprites drawn transparent, H x B mask bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace display::cga {

inline constexpr std::size_t kRecordHeaderSize = 6;

struct SpriteRecord {
  int height = 0;
  int bytes_per_row = 0;  // 4 pixels a byte, the leftmost in bits 7 and 6
  std::span<const std::uint8_t> header;
  std::span<const std::uint8_t> image;  // height rows of bytes_per_row
  std::span<const std::uint8_t> mask;   // the same layout; empty unless asked for

  std::size_t plane_size() const {
    return static_cast<std::size_t>(height) * static_cast<std::size_t>(bytes_per_row);
  }
};

// The record at `offset` of `bytes`, with its mask when `with_mask`; nothing when H or B is 0 or
// the header, the image or the mask run past the end of `bytes`.
std::optional<SpriteRecord> record_at(std::span<const std::uint8_t> bytes, std::size_t offset,
                                      bool with_mask);

// Sprite `sprite` (1-based) of a loaded sheet; nothing for numbers below 1, for an index entry
// past the end of the sheet, or as record_at.
std::optional<SpriteRecord> find_sprite(std::span<const std::uint8_t> sheet, int sprite,
                                        bool with_mask);

// The widest sprite that may be drawn: the whole screen (display::kMaxSpriteHeight the tallest).
inline constexpr int kMaxBytesPerRow = 80;

// What is wrong with a whole sheet file ("" when nothing). Its index holds no count, so the
// index entries of sprites 1 to `sprites_needed` must lie inside the file and point past them to
// a record whose size is within the screen's and whose image lies inside the file. Whether a
// sprite is drawn transparent is the caller's business, so its mask is not asked for: a record
// without it draws nothing transparent.
std::string sheet_problem(std::span<const std::uint8_t> sheet, int sprites_needed);

}  // namespace display::cga
