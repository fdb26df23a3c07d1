// The four-colour artwork: what game-cga loads, read back with its own record lookup.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "display/cga/cga_display.h"
#include "display/cga/sprite_record.h"
#include "display/sheet.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/cga_target.h"
#include "tools/artgen/colour_sets.h"
#include "tools/artgen/output.h"
#include "tools/artgen/targets.h"
#include "tools/artgen/tile_art.h"

namespace {

using artgen::Canvas;
using artgen::ColourSet;
using artgen::Sheet;

const artgen::Target& cga_target() {
  for (const artgen::Target& t : artgen::kTargets) {
    if (t.program->id == display::ProgramId::kCga) return t;
  }
  throw std::logic_error("no game-cga target");
}

class CgaArtworkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sheets_ = new std::map<std::string, Sheet>();
    for (Sheet& s : artgen::make_all_sheets(cga_target().layout)) {
      sheets_->emplace(s.name(), std::move(s));
    }
    ega_sheets_ = new std::map<std::string, Sheet>();
    for (Sheet& s : artgen::make_all_sheets()) ega_sheets_->emplace(s.name(), std::move(s));
  }
  static void TearDownTestSuite() {
    delete sheets_;
    delete ega_sheets_;
    sheets_ = ega_sheets_ = nullptr;
  }

  static const Sheet& sheet(const std::string& name) { return sheets_->at(name); }
  // Every sheet of game-cga, by name.
  static const std::map<std::string, Sheet>& all_sheets() { return *sheets_; }
  static const Sheet& ega_sheet(const std::string& name) { return ega_sheets_->at(name); }

 private:
  static std::map<std::string, Sheet>* sheets_;
  static std::map<std::string, Sheet>* ega_sheets_;
};

std::map<std::string, Sheet>* CgaArtworkTest::sheets_ = nullptr;
std::map<std::string, Sheet>* CgaArtworkTest::ega_sheets_ = nullptr;

// Pixel i of a row of four-colour bytes.
int pixel_of(std::span<const std::uint8_t> row, int i) {
  return (row[static_cast<std::size_t>(i / 4)] >> (6 - 2 * (i % 4))) & 3;
}

TEST_F(CgaArtworkTest, EveryFileFitsItsBuffer) {
  for (const auto& [name, s] : all_sheets()) {
    EXPECT_LE(cga_target().encode(s).size(), s.capacity()) << name;
  }
}

// Every number decodes; each record has the 16-colour sprite's pixel width, the drawn picture
// in the four colours and, when it is drawn transparent, the mask that keeps the screen exactly
// where the picture is clear, with the image 0 there.
TEST_F(CgaArtworkTest, SheetsDecodeToTheDrawnSpritesThroughTheGamesReader) {
  for (const auto& [name, s] : all_sheets()) {
    if (artgen::is_title_picture(s)) continue;
    SCOPED_TRACE(name);
    std::vector<std::uint8_t> bytes = cga_target().encode(s);
    for (int n = 1; n <= s.count(); ++n) {
      SCOPED_TRACE(n);
      const artgen::Sprite placeholder{Canvas(16, 1), artgen::Draw::kTransparent};
      const artgen::Sprite& sprite = s.has(n) ? s.sprite(n) : placeholder;
      const bool transparent = sprite.draw == artgen::Draw::kTransparent;
      auto record = display::cga::find_sprite(bytes, n, transparent);
      ASSERT_TRUE(record);
      ASSERT_EQ(record->bytes_per_row * 4, sprite.image.width());
      // Mirrored draws land where the 16-colour ones do only with the same pixel widths.
      const Sheet& ega = ega_sheet(name);
      if (ega.has(n) && ega.sprite(n).draw == artgen::Draw::kTransparent) {
        EXPECT_EQ(record->bytes_per_row * 4, ega.sprite(n).image.width()) << "width";
      }
      if (sprite.mirrored) {
        EXPECT_LE(display::cga::kRecordHeaderSize + 2 * record->plane_size(),
                  display::cga::kMirrorBufferSize);
      }
      if (!transparent) {
        ASSERT_EQ(record->height, sprite.image.height());
      }
      ASSERT_LE(record->height, sprite.image.height());
      Canvas expected =
          artgen::cga::four_colours(sprite.image, s.colour_set(), sprite.origin_x, sprite.origin_y);
      int mismatches = 0;
      for (int y = 0; y < sprite.image.height(); ++y) {
        for (int x = 0; x < sprite.image.width(); ++x) {
          const bool clear = sprite.image.at(x, y) == artgen::kClear;
          int colour = 0;
          int keep = 3;
          if (y < record->height) {
            const auto at = static_cast<std::size_t>(y * record->bytes_per_row);
            colour = pixel_of(record->image.subspan(at), x);
            if (transparent) keep = pixel_of(record->mask.subspan(at), x);
          }
          if (transparent) {
            mismatches += keep != (clear ? 3 : 0) ? 1 : 0;
            mismatches += colour != (clear ? 0 : expected.at(x, y)) ? 1 : 0;
          } else {
            mismatches += colour != expected.at(x, y) ? 1 : 0;
          }
        }
      }
      EXPECT_EQ(mismatches, 0);
    }
  }
}

TEST_F(CgaArtworkTest, TitlePicturesAreWholeScreenRawRecords) {
  for (const char* name : {"logo", "swap"}) {
    SCOPED_TRACE(name);
    const Sheet& s = sheet(name);
    std::vector<std::uint8_t> bytes = cga_target().encode(s);
    EXPECT_EQ(bytes.size(), 16006u);
    auto record = display::cga::record_at(bytes, 0, false);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->height, 200);
    EXPECT_EQ(record->bytes_per_row, 80);
    Canvas expected = artgen::cga::four_colours(s.sprite(1).image, s.colour_set());
    for (int y = 0; y < 200; y += 13) {
      for (int x = 0; x < 320; x += 3) {
        ASSERT_EQ(pixel_of(record->image.subspan(static_cast<std::size_t>(y * 80)), x),
                  expected.at(x, y))
            << x << "," << y;
      }
    }
  }
}

// Opaque pictures land at x rounded down to a multiple of 4, so each is cut from its screen from
// that column: where it lands, it shows what the 16-colour picture shows at x, and the background
// left of it.
TEST_F(CgaArtworkTest, OpaquePicturesLandWhereThe16ColourOnesAre) {
  struct Placed {
    int sprite, x, y;
  };
  const Placed placed[] = {{1, 62, 30},  {2, 60, 29},  {5, 272, 70}, {6, 272, 70},
                           {7, 81, 120}, {8, 81, 154}, {9, 45, 120}, {10, 45, 154}};
  const Canvas& background = sheet("dsm1").sprite(1).image;
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.sprite);
    const artgen::Sprite& cga = sheet("dsm2").sprite(p.sprite);
    const artgen::Sprite& ega = ega_sheet("dsm2").sprite(p.sprite);
    ASSERT_EQ(cga.draw, artgen::Draw::kOpaque);
    const int lands = p.x / 4 * 4;
    EXPECT_EQ(cga.origin_x, lands);
    EXPECT_EQ(cga.origin_y, p.y);
    ASSERT_GE(lands + cga.image.width(), p.x + ega.image.width());
    ASSERT_LE(lands + cga.image.width(), 320);
    int differences = 0;
    for (int y = 0; y < ega.image.height(); ++y) {
      for (int i = 0; i < cga.image.width(); ++i) {
        const int x = lands + i;
        const bool inside = x >= p.x && x < p.x + ega.image.width();
        const artgen::Colour want = inside ? ega.image.at(x - p.x, y) : background.at(x, p.y + y);
        differences += cga.image.at(i, y) != want ? 1 : 0;
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

// reveal_panels draws both panels whole at each of its 34 steps in game-cga: the upper one from
// row 153 up to row 120, the lower one from row 121 down to row 154. Panels of 34 rows leave the
// final screen as the 16-colour window shows it.
TEST_F(CgaArtworkTest, PanelsAreThirtyFourRowsHigh) {
  for (int n : {7, 8, 9, 10}) EXPECT_EQ(sheet("dsm2").sprite(n).image.height(), 34) << n;
}

TEST_F(CgaArtworkTest, PointerKeepsToNineColumnsAndTenRows) {
  const Canvas& p = sheet("des3").sprite(display::kPointerSprite).image;
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      if (p.at(x, y) == artgen::kClear) continue;
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_NE(p.at(0, 0), artgen::kClear) << "the hot spot is the top-left pixel";
  EXPECT_LT(right, 9);
  EXPECT_LT(bottom, 10);
  EXPECT_GE(bottom, 8) << "an arrow, not a dot";
}

// The four-colour look of each tile colour: its pixels at the four phases of the 2 x 2 patterns.
std::array<artgen::Colour, 4> look(ColourSet set, artgen::Colour role) {
  return {artgen::cga::colour_at(set, role, 0, 0), artgen::cga::colour_at(set, role, 1, 0),
          artgen::cga::colour_at(set, role, 0, 1), artgen::cga::colour_at(set, role, 1, 1)};
}

// Six tile colours, six looks, none with black in it so that the black symbol and the grid read
// on every one; the menus' colour samples show the same looks as the tiles.
TEST(CgaTarget, TheSixTileColoursHaveSixLooksFreeOfBlack) {
  namespace play = artgen::play_colours;
  namespace menu = artgen::menu_colours;
  std::set<std::array<artgen::Colour, 4>> looks;
  for (int c = 1; c <= 6; ++c) {
    SCOPED_TRACE(c);
    std::array<artgen::Colour, 4> face = look(ColourSet::kPlay, play::tile_face(c));
    looks.insert(face);
    for (artgen::Colour pixel : face) EXPECT_NE(pixel, 0);
    EXPECT_EQ(look(ColourSet::kPlay, play::tile_shade(c)), (std::array<artgen::Colour, 4>{}));
    EXPECT_EQ(look(ColourSet::kMenus, menu::tile_hue(c)), face);
  }
  EXPECT_EQ(looks.size(), 6u);
  for (bool large : {true, false}) {
    std::set<std::vector<std::uint8_t>> tiles;
    for (int c = 1; c <= 6; ++c) {
      Canvas t = artgen::cga::four_colours(artgen::plain_tile(c, large ? 16 : 8), ColourSet::kPlay);
      tiles.insert({t.pixels().begin(), t.pixels().end()});
    }
    EXPECT_EQ(tiles.size(), 6u);
  }
}

TEST(CgaTarget, UnknownRolesAreRefused) {
  EXPECT_THROW(artgen::cga::colour_at(ColourSet::kSwap, artgen::play_colours::kAccent, 0, 0),
               std::invalid_argument);
  EXPECT_THROW(artgen::cga::colour_at(ColourSet::kLogo, artgen::menu_colours::kBlue, 0, 0),
               std::invalid_argument);
}

// A sprite drawn mirrored must fit the 400-byte mirror buffer whole: 6 + 2 x H x B bytes.
TEST(CgaTarget, ASheetWhoseMirroredSpriteWouldNotFitTheMirrorBufferIsRefused) {
  namespace play = artgen::play_colours;
  for (int height : {24, 25}) {
    SCOPED_TRACE(height);
    Sheet s("dest", ColourSet::kPlay, display::kTileBufferSize);
    Canvas tile(20, height, play::kInk);
    s.put_mirrored(1, tile);
    // The same picture drawn only unmirrored may be as large as it likes.
    s.put(2, Canvas(20, 100, play::kInk));
    if (height == 24) {
      EXPECT_NO_THROW(cga_target().encode(s));
    } else {
      EXPECT_THROW(cga_target().encode(s), std::invalid_argument);
    }
  }
}

TEST(CgaTarget, WritesSheetsAsCmgAndTheTitlePicturesAsCga) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / "artgen_cga_writer";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<Sheet> sheets;
  sheets.emplace_back("logo", ColourSet::kLogo, display::kPictureBufferSize);
  sheets.back().put(1, Canvas(320, 200, artgen::logo_colours::kGround), artgen::Draw::kOpaque);
  sheets.emplace_back("des4", ColourSet::kPlay, display::kFontBufferSize);
  sheets.back().put(2, Canvas(8, 8, artgen::play_colours::kPaper));
  std::ostringstream log;
  std::ostringstream errors;
  EXPECT_TRUE(artgen::write_sheets(cga_target(), sheets, dir, log, errors)) << errors.str();
  EXPECT_EQ(fs::file_size(dir / "logo.cga"), 16006u);
  // A two-entry index behind the count, the placeholder and the sprite, each with its mask.
  EXPECT_EQ(fs::file_size(dir / "des4.cmg"), 2u + 4 + (6 + 2 * 4) + (6 + 2 * 8 * 4));
  fs::remove_all(dir);
}

}  // namespace
