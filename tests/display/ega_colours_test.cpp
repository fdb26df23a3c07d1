#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/draw.h"
#include "display/ega/ega_display.h"
#include "display/ega/palettes.h"
#include "harness/fake_machine.h"
#include "tests/display/ega_reference.h"
#include "tests/display/screen_pixels.h"

namespace {

using display::ega::EgaDisplay;
using display::ega::kVgaSets;
using display::ega::Rgb6;

constexpr std::size_t kPixels = machine::kScreenWidth * machine::kScreenHeight;

bool operator==(Rgb6 a, Rgb6 b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

class EgaColoursTest : public ::testing::Test {
 protected:
  std::vector<std::uint32_t> rendered() const {
    std::vector<std::uint32_t> out(kPixels);
    display.render_frame(std::span<std::uint32_t, kPixels>(out.data(), kPixels));
    return out;
  }
  std::uint32_t shown_at(int x, int y) const {
    return rendered()[static_cast<std::size_t>(y * machine::kScreenWidth + x)];
  }
  // Colour i in columns 20 i .. 20 i + 19.
  void draw_colour_bars() {
    sheetcodec::IndexedImage bars(320, 200);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) bars.set(x, y, static_cast<std::uint8_t>(x / 20));
    }
    bars_ = ega_test::sheet_of({bars});
    display::draw_picture(display, bars_, 1, 0, 0);
  }

  testing_support::FakeMachine machine;
  EgaDisplay display{machine};
  display::SheetBuffer bars_{1};
};

struct SwitchCase {
  char first_character;
  bool vga_colours;
};

TEST_F(EgaColoursTest, CapitalEAloneSelectsThePaletteRegisters) {
  const SwitchCase cases[] = {{'E', false}, {'e', true}, {'\0', true}, {'V', true}, {'1', true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.first_character));
    testing_support::FakeMachine fake;
    EgaDisplay d(fake);
    d.video_init(c.first_character);
    d.video_reset();
    EXPECT_EQ(d.vga_colours(), c.vga_colours);
    EXPECT_EQ(d.colour_paging_used(), c.vga_colours);
    EXPECT_EQ(fake.video_modes, (std::vector<std::uint8_t>{0x0D, 0x0D}));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(d.palette_register(i), i) << i;

    std::vector<Rgb6> colours_before;
    for (int i = 0; i < 16; ++i) colours_before.push_back(d.colour_register(i));
    d.set_palette(display::ColourSet::kMenus);
    for (int i = 0; i < 16; ++i) {
      auto ui = static_cast<std::size_t>(i);
      if (c.vga_colours) {
        EXPECT_EQ(d.palette_register(i), i);
        EXPECT_TRUE(d.colour_register(i) == kVgaSets[1][ui]) << i;
      } else {
        EXPECT_EQ(d.palette_register(i), display::ega::kEgaSets[1][ui]) << i;
        EXPECT_TRUE(d.colour_register(i) == colours_before[ui]) << i;
      }
    }
    EXPECT_EQ(d.colour_paging_used(), c.vga_colours);
  }
}

TEST_F(EgaColoursTest, BlankScreenShowsNothingUntilSetPalette) {
  display.video_init('\0');
  display.clear_screen();
  display.black_out();
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(display.colour_register(i) == (Rgb6{0, 0, 0})) << i;
  draw_colour_bars();
  for (std::uint32_t c : rendered()) ASSERT_EQ(c, 0u);

  display.set_palette(display::ColourSet::kMenus);
  EXPECT_TRUE(display.colour_register(1) == (Rgb6{0, 63, 0}));
  EXPECT_EQ(shown_at(25, 0), 0x00FF00u);
}

TEST_F(EgaColoursTest, BlackOutWithPaletteRegistersZeroesThemAndTheBorder) {
  display.video_init('E');
  display.set_palette(display::ColourSet::kLogo);
  EXPECT_EQ(display.palette_register(0), 0x17);
  display.black_out();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(display.palette_register(i), 0) << i;
  EXPECT_EQ(display.overscan_register(), 0);
  draw_colour_bars();
  for (std::uint32_t c : rendered()) ASSERT_EQ(c, 0u);
}

TEST_F(EgaColoursTest, FillScreenIsColour13InBothColourModels) {
  display.video_init('\0');
  display.fill_screen();
  display.set_palette(display::ColourSet::kPlay);
  for (int y = 0; y < 200; y += 7) {
    for (int x = 0; x < 320; x += 3)
      ASSERT_EQ(screen_test::pixel(display, x, y), 13) << x << "," << y;
  }
  EXPECT_TRUE(display.colour_register(13) == (Rgb6{63, 58, 42}));
  EXPECT_EQ(shown_at(319, 199), 0xFFEBAAu);

  display.video_init('E');
  display.fill_screen();
  display.set_palette(display::ColourSet::kPlay);
  EXPECT_EQ(display.palette_register(13), 0x16);
  EXPECT_EQ(shown_at(0, 0), 0xFFFF55u);
}

// Set 0 through the palette registers: blue, green, red at AAh, intensity adding 55h, and 06h
// shown as brown.
TEST_F(EgaColoursTest, PaletteValuesAreShownAsTwoHundredLineColours) {
  const std::uint32_t expected[16] = {0x000000, 0x5555FF, 0x0000AA, 0xFF55FF, 0xAA00AA, 0x55FF55,
                                      0x00AA00, 0xFF5555, 0xAA0000, 0xAAAAAA, 0x555555, 0xFFFF55,
                                      0xAA5500, 0xFFFF55, 0x000000, 0xFFFFFF};
  display.video_init('E');
  draw_colour_bars();
  display.set_palette(display::ColourSet::kPlay);
  std::vector<std::uint32_t> frame = rendered();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(frame[static_cast<std::size_t>(i * 20 + 5)], expected[i]) << "colour " << i;
  }
}

// 6-bit components reach the host as 8 bits; either rounding of the scaling is acceptable.
TEST_F(EgaColoursTest, ColourRegistersAreShownScaledToEightBits) {
  display.video_init('\0');
  draw_colour_bars();
  for (int k = 0; k < 4; ++k) {
    display.set_palette(static_cast<display::ColourSet>(k));
    std::vector<std::uint32_t> frame = rendered();
    for (int i = 0; i < 16; ++i) {
      SCOPED_TRACE(testing::Message() << "set " << k << " colour " << i);
      Rgb6 c = kVgaSets[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
      std::uint32_t shown = frame[static_cast<std::size_t>(100 * 320 + i * 20 + 5)];
      EXPECT_NEAR((shown >> 16) & 0xFF, c.r * 255.0 / 63, 1.0);
      EXPECT_NEAR((shown >> 8) & 0xFF, c.g * 255.0 / 63, 1.0);
      EXPECT_NEAR(shown & 0xFF, c.b * 255.0 / 63, 1.0);
    }
  }
}

TEST_F(EgaColoursTest, VideoResetClearsTheScreenAndItGoesBlack) {
  display.video_init('\0');
  draw_colour_bars();
  display.set_palette(display::ColourSet::kSwap);
  ASSERT_NE(shown_at(0, 0), 0u);
  display.video_reset();
  for (int x = 0; x < 320; ++x) ASSERT_EQ(screen_test::pixel(display, x, 100), 0);
  EXPECT_EQ(shown_at(0, 0), 0u);
}

TEST_F(EgaColoursTest, FrameGenerationMovesWithEveryVisibleChange) {
  display.video_init('\0');
  display::SheetBuffer sheet = ega_test::sheet_of({sheetcodec::IndexedImage(16, 16, 5)});
  const std::function<void()> changes[] = {
      [&] { display::draw_sprite(display, sheet, 1, 3, 3); },
      [&] { display.clear_screen(); },
      [&] { display.fill_screen(); },
      [&] { display.set_palette(display::ColourSet::kLogo); },
      [&] { display.black_out(); },
      [&] { display.restore_under_pointer(); },
      [&] { display.video_reset(); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    std::uint64_t before = display.frame_generation();
    changes[i]();
    EXPECT_NE(display.frame_generation(), before) << "operation " << i;
  }
  std::uint64_t before = display.frame_generation();
  display.save_under_pointer(0);
  display.set_palette(static_cast<display::ColourSet>(4));  // a set no program has
  EXPECT_EQ(display.frame_generation(), before);
}

}  // namespace
