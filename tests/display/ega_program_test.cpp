#include <gtest/gtest.h>

#include <vector>

#include "display/draw.h"
#include "display/ega/ega_display.h"
#include "display/ega/game_ega.h"
#include "harness/fake_machine.h"
#include "tests/display/ega_reference.h"
#include "tests/display/screen_pixels.h"

namespace {

using display::ega::EgaDisplay;

constexpr std::size_t kPixels = machine::kScreenWidth * machine::kScreenHeight;

// The shell and the pointer act on the description alone, so each claim it makes must be what
// the back-end does.
TEST(GameEgaDescription, SaysWhatTheBackEndDoes) {
  testing_support::FakeMachine machine;
  EgaDisplay display(machine);
  const display::ProgramDescription& program = display.program();
  EXPECT_EQ(&program, &display::ega::kGameEga);
  EXPECT_EQ(program.id, display::ProgramId::kEga);
  EXPECT_STREQ(program.name, "game-ega");
  EXPECT_STREQ(program.window_title, "Swap Tiles");
  EXPECT_STREQ(program.sheet_extension, ".img");
  EXPECT_STREQ(program.title_extension, ".img");
  EXPECT_EQ(program.pointer_max_x, machine::kScreenWidth - 1);
  EXPECT_EQ(program.pointer_max_y, machine::kScreenHeight - 1);
  EXPECT_EQ(program.title_picture_sprites, 1);
  EXPECT_TRUE(program.swap_in_menu_sheet);

  display.video_init('\0');
  EXPECT_EQ(machine.video_modes, std::vector<std::uint8_t>{program.video_mode});

  // Colour sets: selecting one changes what is shown, and the black-out hides the drawing.
  sheetcodec::IndexedImage bars(320, 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) bars.set(x, y, static_cast<std::uint8_t>(x / 20));
  }
  display::SheetBuffer sheet = ega_test::sheet_of({bars});
  display::draw_picture(display, sheet, 1, 0, 0);
  auto shown = [&] {
    std::vector<std::uint32_t> out(kPixels);
    display.render_frame(std::span<std::uint32_t, kPixels>(out.data(), kPixels));
    return out;
  };
  std::vector<std::uint32_t> at_mode_set = shown();
  display.set_palette(display::ColourSet::kMenus);
  EXPECT_NE(shown(), at_mode_set);
  display.black_out();
  std::vector<std::uint32_t> black(kPixels, 0);
  EXPECT_EQ(shown(), black);

  // A transparent draw clipped at row 4 leaves the rows above it alone.
  display::SheetBuffer block = ega_test::sheet_of({sheetcodec::IndexedImage(16, 16, 3)});
  display.clear_screen();
  display::draw_sprite_clip_top(display, block, 1, 24, 0);
  EXPECT_EQ(screen_test::pixel(display, 30, 0) == 0, program.clips_transparent_draws);
  EXPECT_EQ(screen_test::pixel(display, 30, 4), 3);
}

// Both title pictures are sheets of one picture shown in a colour set of their own; the swap
// picture replaces whatever was on the screen, which stays black until it is whole.
TEST(GameEgaTitlePictures, EachFillsTheScreenInItsOwnColourSet) {
  testing_support::FakeMachine machine;
  EgaDisplay display(machine);
  display.video_init('\0');
  display.fill_screen();
  sheetcodec::IndexedImage picture(320, 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) picture.set(x, y, static_cast<std::uint8_t>((x + y) % 16));
  }
  display::SheetBuffer sheet = ega_test::sheet_of({picture});
  struct Case {
    display::TitlePicture picture;
    std::size_t colour_set;
  };
  for (Case c : {Case{display::TitlePicture::kLogo, 2}, Case{display::TitlePicture::kSwap, 3}}) {
    SCOPED_TRACE(c.colour_set);
    display.show_title_picture(c.picture, sheet);
    for (int y = 0; y < 200; y += 9) {
      for (int x = 0; x < 320; x += 7) {
        ASSERT_EQ(screen_test::pixel(display, x, y), (x + y) % 16) << x << "," << y;
      }
    }
    for (int i = 0; i < 16; ++i) {
      display::ega::Rgb6 got = display.colour_register(i);
      display::ega::Rgb6 want = display::ega::kVgaSets[c.colour_set][static_cast<std::size_t>(i)];
      EXPECT_EQ(got.r, want.r) << i;
      EXPECT_EQ(got.g, want.g) << i;
      EXPECT_EQ(got.b, want.b) << i;
    }
  }
}

}  // namespace
