// Fixtures for the 16-colour back-end tests: sheets built with the encoder, and a per-pixel
// reference of what a draw must do, written from the drawing rules alone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "display/backend.h"
#include "display/ega/ega_display.h"
#include "tests/display/screen_reference.h"
#include "tools/sheetcodec/ega_sheet.h"

namespace ega_test {

using sheetcodec::IndexedImage;

using screen_test::kHeight;
using screen_test::kWidth;
using screen_test::load_sheet;
using screen_test::same_screen;

inline display::SheetBuffer sheet_of(const std::vector<IndexedImage>& images,
                                     std::uint8_t plane_mask = 0x0F) {
  std::vector<std::vector<std::uint8_t>> records;
  for (const auto& image : images)
    records.push_back(sheetcodec::encode_ega_record(image, plane_mask));
  return load_sheet(sheetcodec::assemble_ega_sheet(records));
}

inline IndexedImage random_image(std::mt19937& random, int width, int height, int zero_percent) {
  IndexedImage image(width, height);
  std::uniform_int_distribution<int> colour(1, 15);
  std::uniform_int_distribution<int> percent(0, 99);
  for (auto& p : image.pixels) {
    p = percent(random) < zero_percent ? 0 : static_cast<std::uint8_t>(colour(random));
  }
  return image;
}

// The screen as colour indices, changed one pixel at a time.
struct ReferenceScreen : screen_test::ReferencePixels {
  void draw(const IndexedImage& image, std::uint8_t plane_mask, const display::BlitRequest& r) {
    int width = (image.width + 15) / 16 * 16;  // the encoder pads rows with colour 0
    int left = 0, right = kWidth, top = 0, bottom = kHeight;
    if (r.clip & display::kClipColumns) {
      left = std::max(left, r.clip_left * 16);
      right = std::min(right, r.clip_right * 16);
    }
    if (r.clip & display::kClipRows) {
      top = std::max<int>(top, r.clip_top);
      bottom = std::min<int>(bottom, r.clip_bottom);
    }
    for (int row = 0; row < image.height; ++row) {
      int y = r.y + row;
      if (y < top || y >= bottom) continue;
      for (int i = 0; i < width; ++i) {
        int x = r.mirrored ? r.x + width - 1 - i : r.x + i;
        if (x < left || x >= right) continue;
        std::uint8_t stored = (i < image.width ? image.at(i, row) : 0) & plane_mask;
        if (r.transparent && stored == 0) continue;
        std::uint8_t& screen = pixels[static_cast<std::size_t>(y * kWidth + x)];
        screen = static_cast<std::uint8_t>((screen & ~plane_mask) | stored);
      }
    }
  }
};

}  // namespace ega_test
