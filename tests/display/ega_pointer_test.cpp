#include <gtest/gtest.h>

#include <random>

#include "display/draw.h"
#include "display/ega/ega_display.h"
#include "harness/fake_machine.h"
#include "tests/display/ega_reference.h"
#include "tests/display/screen_pixels.h"

namespace {

using display::ega::EgaDisplay;
using display::ega::kBytesPerScreenRow;

struct OffsetCase {
  int x, y;
  std::uint16_t offset;
};

TEST(EgaPointerOffset, IsRowTimesFortyPlusByteColumnCappedInsideTheScreen) {
  const OffsetCase cases[] = {
      {0, 0, 0},
      {7, 0, 0},
      {8, 1, 41},
      {100, 50, 50 * 40 + 12},
      {319, 199, 7558},
      {304, 188, 7558},
      {303, 187, 187 * 40 + 37},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(display::pointer_offset_for(c.x, c.y), c.offset) << c.x << "," << c.y;
  }
}

class EgaPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display.video_init('\0');
    std::mt19937 random(7);
    picture_ = ega_test::sheet_of({ega_test::random_image(random, 320, 200, 10),
                                   ega_test::random_image(random, 320, 200, 10),
                                   ega_test::random_image(random, 16, 12, 0)});
    display::draw_picture(display, picture_, 1, 0, 0);
  }

  std::vector<std::uint8_t> planes() const {
    std::vector<std::uint8_t> all;
    for (int p = 0; p < 4; ++p) {
      const auto bytes = display.plane(p);
      all.insert(all.end(), bytes.begin(), bytes.end());
    }
    return all;
  }

  testing_support::FakeMachine machine;
  EgaDisplay display{machine};
  display::SheetBuffer picture_{1};
};

TEST_F(EgaPointerTest, SaveHoldsRowByteAndPlaneInThatOrderAndRestoreGivesTheScreenBack) {
  for (std::uint16_t offset : {std::uint16_t{0}, std::uint16_t{2012}, std::uint16_t{7558},
                               display::pointer_offset_for(155, 77)}) {
    SCOPED_TRACE(offset);
    std::vector<std::uint8_t> before = planes();
    display.save_under_pointer(offset);
    EXPECT_EQ(display.pointer_offset(), offset);
    auto area = display.pointer_save_area();
    for (int row = 0; row < 12; ++row) {
      for (int byte = 0; byte < 2; ++byte) {
        for (int p = 0; p < 4; ++p) {
          auto at = static_cast<std::size_t>(offset + row * kBytesPerScreenRow + byte);
          ASSERT_EQ(area[static_cast<std::size_t>((row * 2 + byte) * 4 + p)], display.plane(p)[at])
              << row << "," << byte << "," << p;
        }
      }
    }
    int x = offset % kBytesPerScreenRow * 8;
    int y = offset / kBytesPerScreenRow;
    display::draw_picture(display, picture_, 3, x, y);
    display::draw_sprite_mirrored(display, picture_, 3, x, y);
    ASSERT_NE(planes(), before);
    display.restore_under_pointer();
    EXPECT_EQ(planes(), before);
  }
}

TEST_F(EgaPointerTest, AreaAtTheLastOffsetCoversTheBottomRightCorner) {
  ega_test::ReferenceScreen first;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x)
      first.pixels[static_cast<std::size_t>(y * 320 + x)] = screen_test::pixel(display, x, y);
  }
  display.save_under_pointer(display::pointer_offset_for(319, 199));
  display::draw_picture(display, picture_, 2, 0, 0);
  ega_test::ReferenceScreen second;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x)
      second.pixels[static_cast<std::size_t>(y * 320 + x)] = screen_test::pixel(display, x, y);
  }
  display.restore_under_pointer();
  for (int y = 180; y < 200; ++y) {
    for (int x = 290; x < 320; ++x) {
      bool inside = x >= 304 && y >= 188;
      ASSERT_EQ(screen_test::pixel(display, x, y), inside ? first.at(x, y) : second.at(x, y))
          << x << "," << y;
    }
  }
}

}  // namespace
