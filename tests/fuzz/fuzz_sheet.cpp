// Any sheet through either program's sheet check and every way the game draws. The first byte
// picks the program (bit 0) and the way of drawing, the next three the place and the sprite
// drawn; the rest is the sheet. A sheet that passes holds every sprite it names, and no draw
// reads or writes outside its buffers.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "display/cga/game_cga.h"
#include "display/ega/game_ega.h"
#include "harness/sheet_fuzz.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t kHeader = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  sheet_fuzz::Checker checker((data[0] & 1) != 0 ? display::cga::kGameCga : display::ega::kGameEga);
  const int way = data[0] >> 1;
  // From a little beyond each edge of the screen.
  const int x = data[1] * 330 / 255 - 5;
  const int y = data[2] * 210 / 255 - 5;
  const std::span<const std::uint8_t> sheet(data + kHeader, size - kHeader);
  const int drawn = 1 + data[3] % (checker.sprite_count(sheet) + 1);
  // A sheet may hold bytes past its last sprite, so a cut-short one may rightly pass.
  const std::string fault = checker.check(sheet, false, drawn, way, x, y);
  if (!fault.empty()) fuzz_support::fail(fault);
  return 0;
}
