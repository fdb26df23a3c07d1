// Writes 16-colour sprite sheets: a big-endian count, an index of record offsets, and records of
// four bit planes interleaved per byte column.
#pragma once

#include <cstdint>
#include <vector>

namespace sheetcodec {

// A picture of colour indices 0..15, rows from the top.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  IndexedImage() = default;
  IndexedImage(int w, int h, std::uint8_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  void set(int x, int y, std::uint8_t c) { pixels[static_cast<std::size_t>(y) * width + x] = c; }
};

// One record; the width is rounded up to whole 16-pixel units (padding with colour 0).
// `plane_mask` selects the planes stored (normally all four).
std::vector<std::uint8_t> encode_ega_record(const IndexedImage& image,
                                            std::uint8_t plane_mask = 0x0F);

// A whole sheet from records in sprite order (sprite 1 first).
std::vector<std::uint8_t> assemble_ega_sheet(const std::vector<std::vector<std::uint8_t>>& records);

}  // namespace sheetcodec
