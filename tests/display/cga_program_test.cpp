#include <gtest/gtest.h>

#include <vector>

#include "display/cga/cga_display.h"
#include "display/cga/game_cga.h"
#include "display/draw.h"
#include "harness/fake_machine.h"
#include "tests/display/cga_reference.h"
#include "tests/display/screen_pixels.h"

namespace {

using cga_test::solid;
using cga_test::unmasked;
using display::cga::CgaDisplay;

constexpr std::size_t kPixels = machine::kScreenWidth * machine::kScreenHeight;

class CgaProgramTest : public ::testing::Test {
 protected:
  std::vector<std::uint32_t> shown() const {
    std::vector<std::uint32_t> out(kPixels);
    display.render_frame(std::span<std::uint32_t, kPixels>(out.data(), kPixels));
    return out;
  }
  // Colour i in columns 80 i .. 80 i + 79.
  void draw_colour_bars() {
    sheetcodec::IndexedImage bars(320, 200);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) bars.set(x, y, static_cast<std::uint8_t>(x / 80));
    }
    bars_ = cga_test::sheet_of({unmasked(bars)});
    display::draw_picture(display, bars_, 1, 0, 0);
  }

  testing_support::FakeMachine machine;
  CgaDisplay display{machine};
  display::SheetBuffer bars_{1};
};

// The shell and the pointer act on the description alone, so each claim it makes must be what
// the back-end does.
TEST_F(CgaProgramTest, DescriptionSaysWhatTheBackEndDoes) {
  const display::ProgramDescription& program = display.program();
  EXPECT_EQ(&program, &display::cga::kGameCga);
  EXPECT_EQ(program.id, display::ProgramId::kCga);
  EXPECT_STREQ(program.name, "game-cga");
  EXPECT_STREQ(program.window_title, "Swap Tiles (4 colours)");
  EXPECT_STREQ(program.sheet_extension, ".cmg");
  EXPECT_STREQ(program.title_extension, ".cga");
  EXPECT_EQ(program.pointer_max_x, 304);
  EXPECT_EQ(program.pointer_max_y, 190);
  EXPECT_EQ(program.title_picture_sprites, 0);
  EXPECT_FALSE(program.swap_in_menu_sheet);

  display.video_init('E');
  EXPECT_EQ(machine.video_modes, std::vector<std::uint8_t>{program.video_mode});

  // No colour sets: neither set_palette nor the black-out changes what is shown.
  draw_colour_bars();
  std::vector<std::uint32_t> drawn = shown();
  std::uint64_t generation = display.frame_generation();
  for (int k = 0; k < 4; ++k) display.set_palette(static_cast<display::ColourSet>(k));
  display.black_out();
  EXPECT_EQ(shown(), drawn);
  EXPECT_EQ(display.frame_generation(), generation);

  // A transparent draw asked to clip at row 4 is drawn whole.
  display::SheetBuffer block =
      cga_test::sheet_of({cga_test::masked(solid(16, 16, 3), std::vector<bool>(256, false))});
  display.clear_screen();
  display::draw_sprite_clip_top(display, block, 1, 24, 0);
  EXPECT_EQ(screen_test::pixel(display, 30, 0) == 0, program.clips_transparent_draws);
  EXPECT_EQ(screen_test::pixel(display, 30, 4), 3);
}

TEST_F(CgaProgramTest, VideoInitShowsPaletteOneDimAndTheModeSetItsOwnColours) {
  // Before, after start-up and after the second mode set; the first argument makes no difference.
  for (char first : {'\0', 'E', 'e'}) {
    SCOPED_TRACE(first);
    display.video_init(first);
    EXPECT_EQ(display.colours(), display::cga::kPaletteOne);
    draw_colour_bars();
    std::vector<std::uint32_t> pixels = shown();
    const std::uint32_t expected[4] = {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(pixels[static_cast<std::size_t>(10 * 320 + 80 * i + 5)], expected[i]) << i;
    }

    display.video_reset();
    EXPECT_EQ(display.colours(), display::cga::kModeSetColours);
    for (int y = 0; y < 200; y += 11)
      EXPECT_EQ(screen_test::pixel(display, 100, y), 0) << "the screen is cleared";
    draw_colour_bars();
    pixels = shown();
    const std::uint32_t bright[4] = {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(pixels[static_cast<std::size_t>(10 * 320 + 80 * i + 5)], bright[i]) << i;
    }
    // The tables stay valid: rows still land where they belong.
    EXPECT_EQ(display.row_address(3), 0x2050);
  }
}

class CgaPointerTest : public CgaProgramTest {
 protected:
  void SetUp() override {
    display.video_init('\0');
    std::mt19937 random(11);
    sheetcodec::IndexedImage noise(320, 200);
    for (auto& p : noise.pixels) p = static_cast<std::uint8_t>(random() % 4);
    picture_ =
        cga_test::sheet_of({unmasked(noise), cga_test::random_sprite(random, 16, 12, false)});
    display::draw_picture(display, picture_, 1, 0, 0);
  }

  std::vector<std::uint8_t> memory() const {
    return {display.video_memory().begin(), display.video_memory().end()};
  }

  display::SheetBuffer picture_{1};
};

TEST_F(CgaPointerTest, SaveAtOffset4020HoldsByteColumns40To43OfRows100To111) {
  display.save_under_pointer(4020);
  EXPECT_EQ(display.pointer_offset(), 4020);
  auto area = display.pointer_save_area();
  for (int row = 0; row < 12; ++row) {
    for (int byte = 0; byte < 4; ++byte) {
      std::uint8_t screen = 0;
      for (int p = 0; p < 4; ++p) {
        screen = static_cast<std::uint8_t>(
            screen | screen_test::pixel(display, 160 + 4 * byte + p, 100 + row) << (6 - 2 * p));
      }
      ASSERT_EQ(area[static_cast<std::size_t>(row * 4 + byte)], screen) << row << "," << byte;
    }
  }
}

TEST_F(CgaPointerTest, RestoreGivesTheSavedAreaBackExactly) {
  for (std::uint16_t offset :
       {std::uint16_t{0}, std::uint16_t{4020}, std::uint16_t{7558},
        display::pointer_offset_for(304, 190), display::pointer_offset_for(155, 77)}) {
    SCOPED_TRACE(offset);
    std::vector<std::uint8_t> before = memory();
    display.save_under_pointer(offset);
    const int x = offset % 40 * 8;
    const int y = offset / 40;
    display::draw_sprite(display, picture_, 2, x, y);
    display::draw_sprite_mirrored(display, picture_, 2, x, y);
    display::draw_picture(display, picture_, 2, x, y);
    ASSERT_TRUE(memory() != before);
    display.restore_under_pointer();
    EXPECT_TRUE(memory() == before);
  }
}

}  // namespace
