#include <gtest/gtest.h>

#include <random>

#include "display/draw.h"
#include "display/ega/ega_display.h"
#include "harness/fake_machine.h"
#include "tests/display/ega_reference.h"
#include "tests/display/screen_pixels.h"

namespace {

using display::BlitRequest;
using display::ega::EgaDisplay;
using ega_test::IndexedImage;
using ega_test::ReferenceScreen;

IndexedImage solid(int width, int height, std::uint8_t colour) {
  return IndexedImage(width, height, colour);
}

// Each row in its own colour 1..15, so that the row a screen row came from can be read back.
IndexedImage striped_rows(int width, int height) {
  IndexedImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.set(x, y, static_cast<std::uint8_t>(1 + y % 15));
  }
  return image;
}

class EgaBlitTest : public ::testing::Test {
 protected:
  void SetUp() override { display.video_init('\0'); }

  // Every pixel to `colour`, through the back-end and the reference alike.
  void paint(std::uint8_t colour) {
    display::SheetBuffer sheet = ega_test::sheet_of({solid(320, 200, colour)});
    display::draw_picture(display, sheet, 1, 0, 0);
    reference.pixels.assign(reference.pixels.size(), colour);
  }

  int changed_bytes_in_row(const std::array<std::uint8_t, display::ega::kPlaneSize>& before,
                           int row) const {
    int changed = 0;
    const auto now = display.plane(0);
    for (int c = 0; c < display::ega::kBytesPerScreenRow; ++c) {
      std::size_t at = static_cast<std::size_t>(row * display::ega::kBytesPerScreenRow + c);
      if (now[at] != before[at]) ++changed;
    }
    return changed;
  }

  testing_support::FakeMachine machine;
  EgaDisplay display{machine};
  ReferenceScreen reference;
};

TEST_F(EgaBlitTest, TransparentDrawKeepsBackgroundWhereSpriteHasColourZero) {
  IndexedImage checker(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) checker.set(x, y, (x + y) % 2 ? 15 : 0);
  }
  display::SheetBuffer sheet = ega_test::sheet_of({checker});

  paint(4);
  display::draw_sprite(display, sheet, 1, 37, 20);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(screen_test::pixel(display, 37 + x, 20 + y), (x + y) % 2 ? 15 : 4) << x << "," << y;
    }
  }

  paint(4);
  display::draw_picture(display, sheet, 1, 37, 20);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(screen_test::pixel(display, 37 + x, 20 + y), (x + y) % 2 ? 15 : 0) << x << "," << y;
    }
  }
  EXPECT_EQ(screen_test::pixel(display, 36, 20), 4);
  EXPECT_EQ(screen_test::pixel(display, 53, 20), 4);
}

TEST_F(EgaBlitTest, RecordWithPlanesZeroAndOneKeepsTheOtherPlanes) {
  IndexedImage image(16, 4);
  for (int x = 0; x < 16; ++x) {
    for (int y = 0; y < 4; ++y) image.set(x, y, static_cast<std::uint8_t>(x));
  }
  display::SheetBuffer sheet = ega_test::sheet_of({image}, 0x03);

  paint(12);
  display::draw_picture(display, sheet, 1, 100, 50);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(screen_test::pixel(display, 100 + x, 50), 12 | (x & 3)) << "column " << x;
  }
  paint(12);
  display::draw_sprite(display, sheet, 1, 103, 50);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(screen_test::pixel(display, 103 + x, 51), 12 | (x & 3)) << "column " << x;
  }
}

struct BytesTouchedCase {
  int x;
  int first_byte;
  int bytes;
};

TEST_F(EgaBlitTest, SixteenPixelSpriteTouchesTheBytesItCovers) {
  const BytesTouchedCase cases[] = {{5, 0, 3}, {8, 1, 2}, {0, 0, 2}, {303, 37, 3}};
  display::SheetBuffer sheet = ega_test::sheet_of({solid(16, 3, 15)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    paint(0);
    const auto before = display.plane(0);
    display::draw_sprite(display, sheet, 1, c.x, 10);
    EXPECT_EQ(changed_bytes_in_row(before, 10), c.bytes);
    for (int x = c.first_byte * 8; x < (c.first_byte + c.bytes) * 8; ++x) {
      EXPECT_EQ(screen_test::pixel(display, x, 10), x >= c.x && x < c.x + 16 ? 15 : 0) << x;
    }
    EXPECT_EQ(changed_bytes_in_row(before, 13), 0);
  }
}

TEST_F(EgaBlitTest, ClipTopDropsTheRowsAboveRowFour) {
  display::SheetBuffer sheet = ega_test::sheet_of({striped_rows(16, 16)});
  display::draw_sprite_clip_top(display, sheet, 1, 24, 0);
  for (int y = 0; y < 20; ++y) {
    EXPECT_EQ(screen_test::pixel(display, 30, y), y >= 4 && y < 16 ? 1 + y % 15 : 0) << "row " << y;
  }
}

TEST_F(EgaBlitTest, PictureClippedToItsWindowOfRows) {
  display::SheetBuffer sheet = ega_test::sheet_of({striped_rows(32, 20)});
  paint(0);
  display::draw_picture_clipped(display, sheet, 1, 40, 140, 0, 154);
  for (int y = 135; y < 165; ++y) {
    EXPECT_EQ(screen_test::pixel(display, 50, y), y >= 140 && y <= 153 ? 1 + (y - 140) % 15 : 0)
        << "row " << y;
  }
  display::draw_picture_clipped(display, sheet, 1, 40, 140, 154, 200);
  for (int y = 154; y < 160; ++y) EXPECT_EQ(screen_test::pixel(display, 50, y), 1 + (y - 140) % 15);
  EXPECT_EQ(screen_test::pixel(display, 50, 160), 0);
}

TEST_F(EgaBlitTest, RightEdgeIsClippedWithoutWrappingIntoTheNextRow) {
  display::SheetBuffer sheet = ega_test::sheet_of({solid(16, 4, 9)});
  using Draw = void (*)(display::Backend&, const display::SheetBuffer&, int, int, int);
  // The clipped picture is what the program draws; the unclipped sprite must not wrap either.
  const Draw draws[] = {display::draw_picture, display::draw_sprite, display::draw_sprite_mirrored};
  for (Draw draw : draws) {
    paint(0);
    draw(display, sheet, 1, 310, 50);
    for (int y = 49; y < 55; ++y) {
      for (int x = 300; x < 320; ++x) {
        EXPECT_EQ(screen_test::pixel(display, x, y), x >= 310 && y >= 50 && y < 54 ? 9 : 0)
            << x << "," << y;
      }
      for (int x = 0; x < 16; ++x) EXPECT_EQ(screen_test::pixel(display, x, y), 0) << x << "," << y;
    }
  }
}

TEST_F(EgaBlitTest, MirroredSpriteKeepsItsRectangleAndEndsWithItsFirstColumn) {
  IndexedImage image(32, 2);
  for (int x = 0; x < 32; ++x) {
    image.set(x, 0, static_cast<std::uint8_t>(1 + x % 15));
    image.set(x, 1, static_cast<std::uint8_t>(1 + x % 15));
  }
  display::SheetBuffer sheet = ega_test::sheet_of({image});
  paint(0);
  display::draw_sprite_mirrored(display, sheet, 1, 13, 7);
  EXPECT_EQ(screen_test::pixel(display, 12, 7), 0);
  EXPECT_EQ(screen_test::pixel(display, 45, 7), 0);
  EXPECT_EQ(screen_test::pixel(display, 44, 7), 1);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(screen_test::pixel(display, 44 - i, 8), 1 + i % 15) << i;
}

TEST_F(EgaBlitTest, RevealPanelsEndsWithPanelsAtRows120And154) {
  testing_support::FakeMachine fake;
  display::SheetBuffer sheet = ega_test::sheet_of(
      {solid(16, 1, 1), solid(16, 1, 1), solid(16, 1, 1), solid(16, 1, 1), solid(16, 1, 1),
       solid(16, 1, 1), striped_rows(160, 34), striped_rows(160, 46)});
  std::uint64_t clocks_before = fake.clocks;
  display::reveal_panels(display, fake, sheet, 81, 7);
  EXPECT_GT(fake.clocks, clocks_before);
  for (int y = 0; y < 200; ++y) {
    int want = 0;
    if (y >= 120 && y < 154) want = 1 + (y - 120) % 15;
    if (y >= 154) want = 1 + (y - 154) % 15;
    EXPECT_EQ(screen_test::pixel(display, 81, y), want) << "row " << y;
    EXPECT_EQ(screen_test::pixel(display, 80, y), 0) << "row " << y;
  }
}

TEST_F(EgaBlitTest, SpriteNumbersOutsideTheSheetDrawNothing) {
  display::SheetBuffer sheet = ega_test::sheet_of({solid(16, 16, 7), solid(16, 16, 8)});
  display::SheetBuffer empty(display::kFontBufferSize);
  paint(2);
  std::uint64_t generation = display.frame_generation();
  for (int sprite : {0, -1, 3, 32767, -32768}) {
    display::draw_sprite(display, sheet, sprite, 0, 0);
    display::draw_picture(display, sheet, sprite, 0, 0);
  }
  display::draw_picture(display, empty, 1, 0, 0);
  EXPECT_TRUE(ega_test::same_screen(display, reference));
  EXPECT_EQ(display.frame_generation(), generation);
}

TEST_F(EgaBlitTest, FullyClippedDrawsLeaveTheScreenAlone) {
  display::SheetBuffer sheet = ega_test::sheet_of({solid(32, 16, 7)});
  paint(3);
  std::uint64_t generation = display.frame_generation();
  BlitRequest r;
  r.sheet = &sheet;
  r.sprite = 1;
  r.clip = display::kClipColumns | display::kClipRows;
  const struct {
    int x, y, clip_left, clip_top, clip_right, clip_bottom;
  } cases[] = {
      {0, 200, 0, 0, 20, 200},     // below the window
      {0, 10, 0, 0, 20, 10},       // starts at clip_bottom
      {0, -16, 0, 0, 20, 200},     // ends above row 0
      {320, 0, 0, 0, 20, 200},     // right of the screen
      {-32, 0, 0, 0, 20, 200},     // ends left of column 0
      {0, 0, 5, 0, 3, 200},        // empty column window
      {0, 0, 0, 50, 20, 40},       // empty row window
      {100, 50, 0, 100, 20, 200},  // above the window
  };
  for (const auto& c : cases) {
    r.x = static_cast<std::int16_t>(c.x);
    r.y = static_cast<std::int16_t>(c.y);
    r.clip_left = static_cast<std::uint16_t>(c.clip_left);
    r.clip_top = static_cast<std::uint16_t>(c.clip_top);
    r.clip_right = static_cast<std::uint16_t>(c.clip_right);
    r.clip_bottom = static_cast<std::uint16_t>(c.clip_bottom);
    display.blit(r);
  }
  EXPECT_TRUE(ega_test::same_screen(display, reference));
  EXPECT_EQ(display.frame_generation(), generation);
}

// Every loop variant against the per-pixel reference: byte-aligned and shifted by one to seven
// pixels, narrow and wide sprites, odd and even row counts, both modes, mirrored or not, all planes
// or some, and every edge of the screen and of a clip window cutting through a sprite.
TEST_F(EgaBlitTest, EveryShiftAndEdgeMatchesThePerPixelReference) {
  std::mt19937 random(20261221);
  IndexedImage background = ega_test::random_image(random, 320, 200, 20);
  display::SheetBuffer background_sheet = ega_test::sheet_of({background});
  display::draw_picture(display, background_sheet, 1, 0, 0);
  reference.pixels = background.pixels;

  struct Place {
    int x, y;
    std::uint16_t clip, clip_left, clip_top, clip_right, clip_bottom;
  };
  const std::uint16_t all = display::kClipColumns | display::kClipRows;
  for (int width : {16, 32, 48, 80}) {
    for (int height : {3, 4}) {
      std::vector<Place> places;
      for (int shift : {0, 1, 4, 7}) {
        places.push_back({64 + shift, 50, 0, 0, 0, 20, 200});                 // inside
        places.push_back({-width / 2 - shift, 60, 0, 0, 0, 20, 200});         // the screen's left
        places.push_back({320 - width / 2 + shift, 70, 0, 0, 0, 20, 200});    // the screen's right
        places.push_back({32 - width / 2 + shift, 80, all, 2, 0, 20, 200});   // a left window
        places.push_back({240 - width / 2 + shift, 90, all, 0, 0, 15, 200});  // a right window
      }
      places.push_back({100, -1, 0, 0, 0, 20, 200});                  // the screen's top
      places.push_back({100, 200 - height + 1, 0, 0, 0, 20, 200});    // the screen's bottom
      places.push_back({101, 99, all, 0, 100, 20, 200});              // a top window
      places.push_back({102, 100 + 1 - height, all, 0, 0, 20, 101});  // a bottom window
      for (std::uint8_t mask : {std::uint8_t{0x0F}, std::uint8_t{0x0B}}) {
        IndexedImage image = ega_test::random_image(random, width, height, 30);
        display::SheetBuffer sheet = ega_test::sheet_of({image}, mask);
        for (const Place& place : places) {
          for (int mode = 0; mode < 4; ++mode) {
            BlitRequest r;
            r.sheet = &sheet;
            r.sprite = 1;
            r.x = static_cast<std::int16_t>(place.x);
            r.y = static_cast<std::int16_t>(place.y);
            r.transparent = static_cast<std::uint16_t>(mode & 1);
            r.mirrored = static_cast<std::uint16_t>(mode >> 1);
            r.clip = place.clip;
            r.clip_left = place.clip_left;
            r.clip_top = place.clip_top;
            r.clip_right = place.clip_right;
            r.clip_bottom = place.clip_bottom;
            display.blit(r);
            reference.draw(image, mask, r);
            ASSERT_TRUE(ega_test::same_screen(display, reference))
                << width << "x" << height << " mask " << int{mask} << " at " << r.x << "," << r.y
                << " transparent " << r.transparent << " mirrored " << r.mirrored << " clip "
                << r.clip << " columns " << r.clip_left << ".." << r.clip_right << " rows "
                << r.clip_top << ".." << r.clip_bottom;
          }
        }
      }
    }
  }
}

// Random sprites, positions, windows and modes against the per-pixel reference. Positions and
// windows reach well past the screen so that every clip path and the silent clip of unclipped
// requests are exercised.
TEST_F(EgaBlitTest, RandomDrawsMatchThePerPixelReference) {
  std::mt19937 random(20240611);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const std::uint8_t masks[] = {0x0F, 0x0F, 0x0F, 0x01, 0x03, 0x06, 0x08, 0x0D};

  IndexedImage background = ega_test::random_image(random, 320, 200, 20);
  display::SheetBuffer background_sheet = ega_test::sheet_of({background});
  display::draw_picture(display, background_sheet, 1, 0, 0);
  reference.pixels = background.pixels;
  ASSERT_TRUE(ega_test::same_screen(display, reference));

  for (int round = 0; round < 1000; ++round) {
    IndexedImage image = ega_test::random_image(random, pick(1, 72), pick(1, 40), pick(0, 90));
    std::uint8_t mask = masks[pick(0, 7)];
    display::SheetBuffer sheet = ega_test::sheet_of({solid(16, 1, 5), image}, mask);
    BlitRequest r;
    r.sheet = &sheet;
    r.sprite = 2;
    r.x = static_cast<std::int16_t>(pick(-90, 330));
    r.y = static_cast<std::int16_t>(pick(-45, 210));
    r.transparent = static_cast<std::uint16_t>(pick(0, 1));
    r.mirrored = static_cast<std::uint16_t>(pick(0, 1));
    r.clip = static_cast<std::uint16_t>(pick(0, 3));
    r.clip_left = static_cast<std::uint16_t>(pick(0, 3) == 0 ? pick(0, 10) : 0);
    r.clip_right = static_cast<std::uint16_t>(pick(0, 3) == 0 ? pick(5, 24) : 20);
    r.clip_top = static_cast<std::uint16_t>(pick(0, 120));
    r.clip_bottom = static_cast<std::uint16_t>(pick(60, 230));

    display.blit(r);
    reference.draw(image, mask, r);
    ASSERT_TRUE(ega_test::same_screen(display, reference))
        << "round " << round << ": " << image.width << "x" << image.height << " mask " << int{mask}
        << " at " << r.x << "," << r.y << " transparent " << r.transparent << " mirrored "
        << r.mirrored << " clip " << r.clip << " columns " << r.clip_left << ".." << r.clip_right
        << " rows " << r.clip_top << ".." << r.clip_bottom;
  }
}

}  // namespace
