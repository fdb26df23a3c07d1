// The screen of either back-end as colour indices, read from its modelled video memory: what the
// display tests compare against what they drew.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/cga/cga_display.h"
#include "display/ega/ega_display.h"
#include "machine/machine.h"

namespace screen_test {

inline bool on_screen(int x, int y) {
  return x >= 0 && x < machine::kScreenWidth && y >= 0 && y < machine::kScreenHeight;
}

// The colour index of one screen pixel (0 off the screen): bit p from plane p.
inline std::uint8_t pixel(const display::ega::EgaDisplay& display, int x, int y) {
  if (!on_screen(x, y)) return 0;
  const std::uint32_t word =
      display
          .video_memory()[static_cast<std::size_t>(y * display::ega::kBytesPerScreenRow + x / 8)];
  const int bit = 7 - (x & 7);
  std::uint8_t colour = 0;
  for (int p = 0; p < display::ega::kPlaneCount; ++p) {
    colour |= static_cast<std::uint8_t>(((word >> (8 * p + bit)) & 1) << p);
  }
  return colour;
}

// Found from the bank layout itself (even rows in the first bank, odd rows in the second) rather
// than the back-end's table of rows, so that tests can check the table.
inline std::uint8_t pixel(const display::cga::CgaDisplay& display, int x, int y) {
  if (!on_screen(x, y)) return 0;
  const std::size_t row = static_cast<std::size_t>(y % 2) * display::cga::kBankSize +
                          static_cast<std::size_t>(y / 2) * display::cga::kBytesPerScreenRow;
  const std::uint8_t byte = display.video_memory()[row + static_cast<std::size_t>(x / 4)];
  return static_cast<std::uint8_t>((byte >> (6 - 2 * (x & 3))) & 3);
}

}  // namespace screen_test
