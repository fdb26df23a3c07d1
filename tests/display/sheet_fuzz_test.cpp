// The game's own sheets, damaged at random: the check lets no truncated sheet through, every
// sheet it lets through has all its sprites, and no drawing of any of them reads or writes
// outside its buffers (which the sanitizer build would catch).
#include "harness/sheet_fuzz.h"

#include <gtest/gtest.h>

#include "display/ega/game_ega.h"

namespace {

TEST(SheetFuzz, DamagedSheetsAreRefusedOrWhollyDrawable) {
  std::vector<sheet_fuzz::Bytes> sheets =
      sheet_fuzz::read_sheets(GAME_ARTWORK_DIR, display::ega::kGameEga);
  ASSERT_GE(sheets.size(), 9u);
  sheet_fuzz::Tally tally = sheet_fuzz::run(display::ega::kGameEga, sheets, 20240601, 10000);
  EXPECT_EQ(tally.fault, "");
  // Both outcomes and every kind of damage came up.
  EXPECT_GT(tally.accepted, 0);
  EXPECT_GT(tally.refused, 0);
  EXPECT_GT(tally.truncations, 0);
}

}  // namespace
