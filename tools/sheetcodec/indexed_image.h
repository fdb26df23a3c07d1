// The pictures both sheet writers encode.
#pragma once

#include <cstddef>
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

}  // namespace sheetcodec
