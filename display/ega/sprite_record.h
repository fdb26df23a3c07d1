// Finding one sprite of a 16-colour sheet: a big-endian count, an index of big-endian record
// offsets, then records of interleaved bit planes.
#pragma once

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

// The record of sprite `sprite` (1-based) of a loaded sheet, or nothing when the number is outside
// 1 .. count, or the index entry, the header or the pixel data lie past the end of `sheet`, or the
// header is inconsistent (plane count not that of the mask, no planes, zero width or height).
std::optional<SpriteRecord> find_sprite(std::span<const std::uint8_t> sheet, int sprite);

// The largest sprite that may be drawn: the whole screen.
inline constexpr int kMaxWidthUnits = 20;
inline constexpr int kMaxHeight = 200;

// What is wrong with a whole sheet file ("" when nothing): it must hold at least
// `sprites_needed` sprites, its index must lie inside the file, and every entry must point
// past the index to a record whose header is sound, whose size is within the screen's and
// whose pixels lie inside the file. A sheet that passes draws every sprite of its index.
std::string sheet_problem(std::span<const std::uint8_t> sheet, int sprites_needed);

}  // namespace display::ega
