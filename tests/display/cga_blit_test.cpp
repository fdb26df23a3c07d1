#include <gtest/gtest.h>

#include <random>

#include "display/cga/cga_display.h"
#include "display/draw.h"
#include "harness/fake_machine.h"
#include "tests/display/cga_reference.h"
#include "tests/display/screen_pixels.h"

namespace {

using cga_test::IndexedImage;
using cga_test::masked;
using cga_test::ReferenceScreen;
using cga_test::solid;
using cga_test::Sprite;
using cga_test::unmasked;
using display::BlitRequest;
using display::cga::CgaDisplay;

// Each row in its own colour 1..3, so that the row a screen row came from can be read back.
IndexedImage striped_rows(int width, int height) {
  IndexedImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.set(x, y, static_cast<std::uint8_t>(1 + y % 3));
  }
  return image;
}

// Column i in colour 1 + i mod 3.
IndexedImage striped_columns(int width, int height) {
  IndexedImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.set(x, y, static_cast<std::uint8_t>(1 + x % 3));
  }
  return image;
}

class CgaBlitTest : public ::testing::Test {
 protected:
  void SetUp() override { display.video_init('\0'); }

  // Every pixel to `colour`, through the back-end and the reference alike.
  void paint(std::uint8_t colour) {
    display::SheetBuffer sheet = cga_test::sheet_of({unmasked(solid(320, 200, colour))});
    display::draw_picture(display, sheet, 1, 0, 0);
    reference.pixels.assign(reference.pixels.size(), colour);
  }

  // The bytes of the frame buffer that no row uses: the last 192 of each bank.
  std::vector<std::uint8_t> unused_bytes() const {
    std::vector<std::uint8_t> out;
    for (std::size_t bank : {std::size_t{0}, display::cga::kBankSize}) {
      auto from = display.video_memory().begin() + static_cast<std::ptrdiff_t>(bank + 8000);
      out.insert(out.end(), from, from + 192);
    }
    return out;
  }

  testing_support::FakeMachine machine;
  CgaDisplay display{machine};
  ReferenceScreen reference;
};

TEST_F(CgaBlitTest, TablesHoldTheRowAddressesAndThePixelPairsReversed) {
  const std::pair<int, std::uint16_t> rows[] = {
      {0, 0}, {1, 0x2000}, {2, 80}, {3, 0x2050}, {4, 160}, {198, 7920}, {199, 0x2000 + 7920}};
  for (auto [y, offset] : rows) EXPECT_EQ(display.row_address(y), offset) << "row " << y;
  const std::pair<int, int> pairs[] = {{0x00, 0x00}, {0x1B, 0xE4}, {0xC0, 0x03},
                                       {0x03, 0xC0}, {0x30, 0x0C}, {0xFF, 0xFF}};
  for (auto [v, reversed] : pairs) EXPECT_EQ(display.pair_reversal(v), reversed) << v;
}

struct OpaqueCase {
  int x;
  int first_column;
};

TEST_F(CgaBlitTest, OpaqueDrawsStartAtXRoundedDownToAMultipleOfFour) {
  const OpaqueCase cases[] = {{62, 60}, {63, 60}, {64, 64}, {81, 80}, {0, 0}};
  display::SheetBuffer sheet = cga_test::sheet_of({unmasked(striped_columns(16, 3))});
  for (const OpaqueCase& c : cases) {
    SCOPED_TRACE(c.x);
    display.clear_screen();
    display::draw_picture(display, sheet, 1, c.x, 10);
    EXPECT_EQ(screen_test::pixel(display, c.first_column - 1, 11), 0);
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(screen_test::pixel(display, c.first_column + i, 11), 1 + i % 3) << i;
    EXPECT_EQ(screen_test::pixel(display, c.first_column + 16, 11), 0);
  }
}

TEST_F(CgaBlitTest, TransparentSpriteAtXOneIsShiftedByOnePixel) {
  paint(2);
  IndexedImage image = striped_columns(8, 2);
  std::vector<bool> keep(image.pixels.size(), false);
  keep[3] = keep[8 + 3] = true;  // pixel 3 of each row lets the screen through
  display::SheetBuffer sheet = cga_test::sheet_of({masked(image, keep)});
  display::draw_sprite(display, sheet, 1, 1, 0);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(screen_test::pixel(display, 0, y), 2) << "column 0 keeps its colour";
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(screen_test::pixel(display, 1 + i, y), i == 3 ? 2 : 1 + i % 3) << i;
    EXPECT_EQ(screen_test::pixel(display, 9, y), 2);
  }
  EXPECT_EQ(screen_test::pixel(display, 1, 2), 2);
}

TEST_F(CgaBlitTest, MirroredSpriteShowsTheLastPixelOfEachRowFirstAndItsMaskMirrored) {
  paint(3);
  // 16 pixels: 4 bytes a row. The first two pixels of each row let the screen through.
  IndexedImage image(16, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 16; ++x) image.set(x, y, static_cast<std::uint8_t>(x < 8 ? 1 : 2));
    image.set(15, y, 0);
  }
  std::vector<bool> keep(image.pixels.size(), false);
  for (int y = 0; y < 3; ++y) keep[static_cast<std::size_t>(y * 16)] = keep[y * 16 + 1] = true;
  display::SheetBuffer sheet = cga_test::sheet_of({masked(image, keep)});
  display::draw_sprite_mirrored(display, sheet, 1, 100, 20);
  for (int y = 20; y < 23; ++y) {
    EXPECT_EQ(screen_test::pixel(display, 99, y), 3);
    EXPECT_EQ(screen_test::pixel(display, 100, y), 0)
        << "the last source pixel lands at the left edge";
    for (int i = 1; i < 8; ++i) EXPECT_EQ(screen_test::pixel(display, 100 + i, y), 2) << i;
    for (int i = 8; i < 14; ++i) EXPECT_EQ(screen_test::pixel(display, 100 + i, y), 1) << i;
    EXPECT_EQ(screen_test::pixel(display, 114, y), 3) << "the mask is mirrored with the image";
    EXPECT_EQ(screen_test::pixel(display, 115, y), 3);
    EXPECT_EQ(screen_test::pixel(display, 116, y), 3);
  }
}

TEST_F(CgaBlitTest, MirroredRecordsMustFitTheFourHundredByteWorkBuffer) {
  // H x B = 197: 6 + 2 x 197 = 400 bytes, drawn. H x B = 198 is one row of 2 bytes too many.
  const struct {
    int width, height;
    bool drawn;
  } cases[] = {{4, 197, true}, {8, 99, false}, {32, 24, true}, {32, 25, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    display::SheetBuffer sheet = cga_test::sheet_of(
        {masked(solid(c.width, c.height, 1),
                std::vector<bool>(static_cast<std::size_t>(c.width) * c.height))});
    display.clear_screen();
    std::uint64_t generation = display.frame_generation();
    display::draw_sprite_mirrored(display, sheet, 1, 40, 2);
    EXPECT_EQ(screen_test::pixel(display, 40, 2), c.drawn ? 1 : 0);
    EXPECT_EQ(screen_test::pixel(display, 40 + c.width - 1, 1 + c.height), c.drawn ? 1 : 0);
    EXPECT_EQ(display.frame_generation() != generation, c.drawn);
    // The same record is drawn unmirrored whatever its size.
    display::draw_sprite(display, sheet, 1, 200, 2);
    EXPECT_EQ(screen_test::pixel(display, 200, 2), 1);
  }
}

TEST_F(CgaBlitTest, FillScreenMakesEveryPixelColourThreeAndLeavesTheUnusedBytes) {
  std::vector<std::uint8_t> unused = unused_bytes();
  display.fill_screen();
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(screen_test::pixel(display, x, y), 3) << x << "," << y;
  }
  EXPECT_EQ(unused_bytes(), unused);
  display.clear_screen();
  for (int y = 0; y < 200; y += 7) EXPECT_EQ(screen_test::pixel(display, y, y), 0);
  EXPECT_EQ(unused_bytes(), unused);
}

TEST_F(CgaBlitTest, RevealPanelsDrawsThemWholeAndEndsWithClosedRowsAt120And154) {
  testing_support::FakeMachine fake;
  std::vector<Sprite> sprites(6, unmasked(solid(16, 1, 1)));
  sprites.push_back(unmasked(striped_rows(160, 34)));
  sprites.push_back(unmasked(striped_rows(160, 34)));
  display::SheetBuffer sheet = cga_test::sheet_of(sprites);
  display::reveal_panels(display, fake, sheet, 81, 7);
  for (int y = 0; y < 200; ++y) {
    int want = 0;
    if (y >= 120 && y < 154) want = 1 + (y - 120) % 3;
    if (y >= 154 && y < 188) want = 1 + (y - 154) % 3;
    EXPECT_EQ(screen_test::pixel(display, 80, y), want) << "row " << y;
    EXPECT_EQ(screen_test::pixel(display, 79, y), 0) << "row " << y;
    EXPECT_EQ(screen_test::pixel(display, 240, y), 0) << "row " << y;
  }
}

TEST_F(CgaBlitTest, ClipFieldsAreIgnored) {
  display::SheetBuffer sheet =
      cga_test::sheet_of({masked(striped_rows(16, 16), std::vector<bool>(256, false)),
                          unmasked(striped_rows(16, 16))});
  display::draw_sprite_clip_top(display, sheet, 1, 24, 0);
  display::draw_picture_clipped(display, sheet, 2, 80, 140, 0, 150);
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(screen_test::pixel(display, 30, y), 1 + y % 3) << "row " << y;
    EXPECT_EQ(screen_test::pixel(display, 80, 140 + y), 1 + y % 3) << "row " << 140 + y;
  }
}

// Draws outside the screen are clipped to it: nothing is written off the screen, no row runs
// into the next one and the bytes that no row uses keep what they held.
TEST_F(CgaBlitTest, DrawsReachingPastTheScreenAreClippedToIt) {
  display::SheetBuffer sheet = cga_test::sheet_of(
      {masked(solid(16, 12, 1), std::vector<bool>(16 * 12, false)), unmasked(solid(32, 30, 2))});
  struct Case {
    int sprite, x, y;
    bool transparent, mirrored;
  };
  const Case cases[] = {
      {1, 310, 50, true, false},  {1, 306, 50, true, true},    {1, -5, 60, true, false},
      {1, -7, 60, true, true},    {1, 100, 195, true, false},  {1, 100, -6, true, false},
      {2, 300, 20, false, false}, {2, -10, 20, false, false},  {2, 50, 185, false, false},
      {2, 50, -20, false, false}, {1, 304, 188, true, false},  {1, 400, 10, true, false},
      {2, 0, 250, false, false},  {1, -100, -100, true, true},
  };
  paint(3);
  std::vector<std::uint8_t> unused = unused_bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    BlitRequest r;
    r.sheet = &sheet;
    r.sprite = static_cast<std::int16_t>(c.sprite);
    r.x = static_cast<std::int16_t>(c.x);
    r.y = static_cast<std::int16_t>(c.y);
    r.transparent = c.transparent;
    r.mirrored = c.mirrored;
    display.blit(r);
    reference.draw(c.sprite == 1 ? masked(solid(16, 12, 1), std::vector<bool>(16 * 12, false))
                                 : unmasked(solid(32, 30, 2)),
                   r);
    ASSERT_TRUE(cga_test::same_screen(display, reference));
  }
  EXPECT_EQ(unused_bytes(), unused);
}

// The pointer at x 304 ends at byte column 79: the draw also reads and writes back the byte after
// it, which on the adapter is the first byte of the row two below.
TEST_F(CgaBlitTest, ASpriteEndingAtTheLastByteColumnLeavesTheNextRowAlone) {
  paint(2);
  display::SheetBuffer sheet =
      cga_test::sheet_of({masked(solid(16, 12, 1), std::vector<bool>(16 * 12, false))});
  display::draw_sprite(display, sheet, 1, 304, 100);
  display::draw_sprite(display, sheet, 1, 304, 188);
  for (int y = 98; y < 200; ++y) {
    bool covered = (y >= 100 && y < 112) || y >= 188;
    EXPECT_EQ(screen_test::pixel(display, 319, y), covered ? 1 : 2) << "row " << y;
    EXPECT_EQ(screen_test::pixel(display, 0, y), 2) << "row " << y;
  }
}

TEST_F(CgaBlitTest, SpritesOutsideTheSheetOrWithoutTheirDataDrawNothing) {
  Sprite plain = masked(solid(8, 4, 1), std::vector<bool>(32, false));
  std::vector<std::uint8_t> good = cga_test::record_of(plain);
  std::vector<std::uint8_t> bytes = sheetcodec::assemble_cga_sheet({good, good});
  // Sprite 2's index entry points past the end; sprite 3 has none at all.
  bytes[4] = 0xF0;
  bytes[5] = 0xFF;
  display::SheetBuffer sheet = cga_test::load_sheet(bytes);
  std::vector<std::uint8_t> mask_cut(bytes.begin(), bytes.end() - 1);
  display::SheetBuffer no_mask = cga_test::load_sheet(mask_cut);
  std::vector<std::uint8_t> zero_height = sheetcodec::assemble_cga_sheet({good});
  zero_height[4 + 2] = 0;
  display::SheetBuffer flat = cga_test::load_sheet(zero_height);
  display::SheetBuffer empty(display::kFontBufferSize);

  paint(2);
  std::uint64_t generation = display.frame_generation();
  for (int sprite : {0, -1, 2, 3, 32767, -32768}) {
    display::draw_sprite(display, sheet, sprite, 0, 0);
    display::draw_picture(display, sheet, sprite, 0, 0);
  }
  display::draw_sprite(display, no_mask, 1, 0, 0);
  display::draw_sprite_mirrored(display, no_mask, 1, 0, 0);
  display::draw_picture(display, flat, 1, 0, 0);
  display::draw_sprite(display, empty, 1, 0, 0);
  display.show_raw_picture(empty);
  EXPECT_TRUE(cga_test::same_screen(display, reference));
  EXPECT_EQ(display.frame_generation(), generation);
  // Without its mask the record still draws opaque.
  display::draw_picture(display, no_mask, 1, 0, 0);
  EXPECT_EQ(screen_test::pixel(display, 0, 0), 1);
}

TEST_F(CgaBlitTest, RawPictureIsTheRecordAtTheStartOfTheBufferDrawnOpaqueAtTheOrigin) {
  std::vector<std::uint8_t> bytes = cga_test::record_of(unmasked(striped_rows(320, 200)));
  ASSERT_EQ(bytes.size(), 16006u);
  display::SheetBuffer buffer = cga_test::load_sheet(bytes);
  // Both title pictures are raw pictures.
  for (display::TitlePicture picture :
       {display::TitlePicture::kLogo, display::TitlePicture::kSwap}) {
    display.fill_screen();
    display.show_title_picture(picture, buffer);
    for (int y = 0; y < 200; ++y) {
      ASSERT_EQ(screen_test::pixel(display, 0, y), 1 + y % 3);
      ASSERT_EQ(screen_test::pixel(display, 319, y), 1 + y % 3);
    }
  }
}

// Random sprites, positions and modes against the per-pixel reference. Positions reach past the
// screen so that every clipped path is exercised too.
TEST_F(CgaBlitTest, RandomDrawsMatchThePerPixelReference) {
  std::mt19937 random(20240612);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  IndexedImage background(320, 200);
  for (auto& p : background.pixels) p = static_cast<std::uint8_t>(pick(0, 3));
  display::SheetBuffer background_sheet = cga_test::sheet_of({unmasked(background)});
  display::draw_picture(display, background_sheet, 1, 0, 0);
  reference.pixels = background.pixels;
  ASSERT_TRUE(cga_test::same_screen(display, reference));

  for (int round = 0; round < 1000; ++round) {
    const bool wide = pick(0, 3) == 0;
    Sprite sprite = cga_test::random_sprite(random, wide ? pick(1, 96) : pick(1, 32),
                                            wide ? pick(1, 8) : pick(1, 40), pick(0, 1) == 0);
    display::SheetBuffer sheet = cga_test::sheet_of({unmasked(solid(4, 1, 2)), sprite});
    BlitRequest r;
    r.sheet = &sheet;
    r.sprite = 2;
    const bool inside = pick(0, 1) == 0;
    r.x = static_cast<std::int16_t>(inside ? pick(0, 320 - (sprite.image.width + 3) / 4 * 4)
                                           : pick(-100, 330));
    r.y = static_cast<std::int16_t>(inside ? pick(0, 200 - sprite.image.height) : pick(-45, 210));
    r.transparent = static_cast<std::uint16_t>(pick(0, 3) != 0);
    r.mirrored = static_cast<std::uint16_t>(pick(0, 1));
    r.clip = static_cast<std::uint16_t>(pick(0, 3));
    r.clip_top = static_cast<std::uint16_t>(pick(0, 120));
    r.clip_bottom = static_cast<std::uint16_t>(pick(60, 230));

    display.blit(r);
    reference.draw(sprite, r);
    ASSERT_TRUE(cga_test::same_screen(display, reference))
        << "round " << round << ": " << sprite.image.width << "x" << sprite.image.height << " at "
        << r.x << "," << r.y << " transparent " << r.transparent << " mirrored " << r.mirrored;
  }
}

}  // namespace
