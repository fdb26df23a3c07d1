// What the reference fixtures of both back-ends share: a sheet buffer holding given bytes, the
// screen as colour indices, and the pixel-by-pixel comparison of a back-end against it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/backend.h"
#include "display/sheet.h"
#include "machine/machine.h"
#include "tests/display/screen_pixels.h"

namespace screen_test {

inline constexpr int kWidth = machine::kScreenWidth;
inline constexpr int kHeight = machine::kScreenHeight;

// A sheet buffer holding `bytes` as its loaded file.
inline display::SheetBuffer load_sheet(const std::vector<std::uint8_t>& bytes,
                                       std::size_t capacity = display::kPictureBufferSize) {
  display::SheetBuffer buffer(std::max(capacity, bytes.size()));
  std::copy(bytes.begin(), bytes.end(), buffer.storage().begin());
  buffer.set_loaded_size(bytes.size());
  return buffer;
}

// The screen as colour indices; each back-end's reference changes it one pixel at a time.
struct ReferencePixels {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kHeight, 0);

  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
};

// Every pixel of the back-end against the reference; names the first differences.
template <typename Display>
::testing::AssertionResult same_screen(const Display& backend, const ReferencePixels& reference) {
  int differences = 0;
  ::testing::AssertionResult result = ::testing::AssertionFailure();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int got = pixel(backend, x, y);
      int want = reference.at(x, y);
      if (got == want) continue;
      if (differences < 8) {
        result << "(" << x << ", " << y << ") is " << got << ", want " << want << "; ";
      }
      ++differences;
    }
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  return result << differences << " pixels differ";
}

}  // namespace screen_test
