// Fixtures for the four-colour back-end tests: sheets built with the encoder, and a per-pixel
// reference of what a draw must do, written from the drawing rules alone.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "display/backend.h"
#include "display/sheet.h"
#include "tests/display/screen_reference.h"
#include "tools/sheetcodec/cga_sheet.h"

namespace cga_test {

using sheetcodec::IndexedImage;

using screen_test::kHeight;
using screen_test::kWidth;
using screen_test::load_sheet;
using screen_test::same_screen;

// An image of colour indices 0..3 and, for transparent draws, its mask: per pixel the two bits
// that keep the screen.
struct Sprite {
  IndexedImage image;
  IndexedImage mask;
  bool has_mask = true;
};

// A sprite whose mask keeps the screen where `keep` is true; the image is 0 there, as the file
// format asks.
inline Sprite masked(const IndexedImage& image, const std::vector<bool>& keep) {
  Sprite s{image, IndexedImage(image.width, image.height), true};
  for (std::size_t i = 0; i < keep.size(); ++i) {
    if (keep[i]) {
      s.mask.pixels[i] = 3;
      s.image.pixels[i] = 0;
    }
  }
  return s;
}

inline Sprite unmasked(const IndexedImage& image) {
  return Sprite{image, IndexedImage(image.width, image.height), false};
}

inline std::vector<std::uint8_t> record_of(const Sprite& s) {
  return sheetcodec::encode_cga_record(s.image, s.has_mask ? &s.mask : nullptr);
}

inline display::SheetBuffer sheet_of(const std::vector<Sprite>& sprites) {
  std::vector<std::vector<std::uint8_t>> records;
  for (const Sprite& s : sprites) records.push_back(record_of(s));
  return load_sheet(sheetcodec::assemble_cga_sheet(records));
}

inline IndexedImage solid(int width, int height, std::uint8_t colour) {
  return IndexedImage(width, height, colour);
}

// Any bits at all in image and mask, so that the bitwise rule is exercised, or (when `usual`)
// the screen kept where the image is 0 and replaced elsewhere.
inline Sprite random_sprite(std::mt19937& random, int width, int height, bool usual) {
  std::uniform_int_distribution<int> value(0, 3);
  std::uniform_int_distribution<int> percent(0, 99);
  IndexedImage image(width, height);
  for (auto& p : image.pixels) p = static_cast<std::uint8_t>(value(random));
  if (!usual) {
    IndexedImage mask(width, height);
    for (auto& p : mask.pixels) p = static_cast<std::uint8_t>(value(random));
    return Sprite{image, mask, true};
  }
  std::vector<bool> keep(image.pixels.size());
  for (std::size_t i = 0; i < keep.size(); ++i) keep[i] = percent(random) < 30;
  return masked(image, keep);
}

// The screen as colour indices, changed one pixel at a time.
struct ReferenceScreen : screen_test::ReferencePixels {
  void set(int x, int y, std::uint8_t c) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
      pixels[static_cast<std::size_t>(y * kWidth + x)] = c;
    }
  }

  // Opaque: whole bytes from x rounded down to a multiple of 4. Transparent: pixel i of a row at
  // x + i (mirrored: x + width - 1 - i) becomes (screen AND mask) OR image. Off the screen:
  // nothing. A mirrored record larger than the 400-byte work buffer draws nothing.
  void draw(const Sprite& s, const display::BlitRequest& r) {
    const int width = (s.image.width + 3) / 4 * 4;
    const int height = s.image.height;
    auto image_at = [&](int i, int row) { return i < s.image.width ? s.image.at(i, row) : 0; };
    if (r.transparent == 0) {
      const int x0 = r.x >= 0 ? r.x / 4 * 4 : -((-r.x + 3) / 4 * 4);
      for (int row = 0; row < height; ++row) {
        for (int i = 0; i < width; ++i) set(x0 + i, r.y + row, image_at(i, row));
      }
      return;
    }
    if (r.mirrored && 6 + 2 * height * (width / 4) > 400) return;
    for (int row = 0; row < height; ++row) {
      for (int i = 0; i < width; ++i) {
        const int x = r.mirrored ? r.x + width - 1 - i : r.x + i;
        const int y = r.y + row;
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
        const std::uint8_t keep = i < s.mask.width ? s.mask.at(i, row) : 3;
        set(x, y, static_cast<std::uint8_t>((at(x, y) & keep) | image_at(i, row)));
      }
    }
  }
};

}  // namespace cga_test
