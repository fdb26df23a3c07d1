#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "display/ega/sprite_record.h"
#include "display/sheet.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/colour_sets.h"
#include "tools/artgen/ega_target.h"
#include "tools/artgen/output.h"
#include "tools/artgen/targets.h"
#include "tools/artgen/tile_art.h"

namespace {

using artgen::Canvas;
using artgen::Colour;
using artgen::ColourSet;
using artgen::Sheet;

class ArtworkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sheets_ = new std::map<std::string, Sheet>();
    for (Sheet& s : artgen::make_all_sheets()) sheets_->emplace(s.name(), std::move(s));
  }
  static void TearDownTestSuite() {
    delete sheets_;
    sheets_ = nullptr;
  }

  static const Sheet& sheet(const std::string& name) { return sheets_->at(name); }
  static const Canvas& image(const std::string& name, int n) { return sheet(name).sprite(n).image; }

 private:
  static std::map<std::string, Sheet>* sheets_;
};

std::map<std::string, Sheet>* ArtworkTest::sheets_ = nullptr;

struct Visible {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  int count = 0;
};

Visible visible_pixels(const Canvas& c) {
  Visible v;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      if (c.at(x, y) == 0) continue;
      v.left = std::min(v.left, x);
      v.top = std::min(v.top, y);
      v.right = std::max(v.right, x);
      v.bottom = std::max(v.bottom, y);
      ++v.count;
    }
  }
  return v;
}

// Pixels of colour 0 inside the top-left w x h of a sprite: transparent holes where a sprite
// drawn over an earlier picture must cover it completely.
int holes(const Canvas& c, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) n += c.at(x, y) == 0 ? 1 : 0;
  }
  return n;
}

TEST_F(ArtworkTest, EverySheetFitsItsBufferAndHoldsTheNumbersTheGameDraws) {
  struct Expect {
    const char* name;
    std::size_t capacity;
    int count;
  };
  const Expect table[] = {
      {"logo", display::kPictureBufferSize, 1},    {"swap", display::kPictureBufferSize, 1},
      {"dsm1", display::kPictureBufferSize, 1},    {"dsm2", display::kPictureBufferSize, 24},
      {"des4", display::kFontBufferSize, 117},     {"des1", display::kPictureBufferSize, 1},
      {"des3", display::kSidePanelBufferSize, 63}, {"desg", display::kTileBufferSize, 237},
      {"desp", display::kTileBufferSize, 141},     {"dest", display::kTileBufferSize, 127},
      {"desh", display::kTileBufferSize, 128},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.name);
    const Sheet& s = sheet(e.name);
    EXPECT_EQ(s.capacity(), e.capacity);
    EXPECT_EQ(s.count(), e.count);
    for (const artgen::Target& target : artgen::kTargets) {
      EXPECT_LE(target.encode(s).size(), e.capacity) << target.program->name;
    }
  }
}

// The files are read back with the game's own record lookup; every number up to the count
// decodes, and decodes to the picture that was drawn (empty numbers to nothing visible).
TEST_F(ArtworkTest, FilesDecodeToTheDrawnSpritesThroughTheGamesReader) {
  for (const char* name : {"dsm2", "des4", "des3", "desg", "desp", "dest", "desh", "des1"}) {
    SCOPED_TRACE(name);
    const Sheet& s = sheet(name);
    std::vector<std::uint8_t> bytes = artgen::ega::encode_sheet(s);
    for (int n = 1; n <= s.count(); ++n) {
      SCOPED_TRACE(n);
      auto record = display::ega::find_sprite(bytes, n);
      ASSERT_TRUE(record);
      ASSERT_EQ(record->plane_count, 4);
      Canvas expected = artgen::ega::palette_indices(s.has(n) ? s.sprite(n).image : Canvas(16, 1),
                                                     s.colour_set());
      ASSERT_EQ(record->width_units * 16, expected.width());
      // A transparent sprite's blank rows at the bottom are left out of its record.
      bool opaque = s.has(n) && s.sprite(n).draw == artgen::Draw::kOpaque;
      if (opaque) {
        ASSERT_EQ(record->height, expected.height());
      }
      ASSERT_LE(record->height, expected.height());
      ASSERT_GE(record->height, 1);
      int mismatches = 0;
      for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
          int colour = 0;
          if (y < record->height) {
            std::size_t at = y * record->bytes_per_row() + static_cast<std::size_t>(x / 8) * 4;
            for (int p = 0; p < 4; ++p) {
              if (record->pixels[at + p] & (0x80 >> (x % 8))) colour |= 1 << p;
            }
          }
          mismatches += colour != expected.at(x, y) ? 1 : 0;
        }
      }
      EXPECT_EQ(mismatches, 0);
    }
  }
}

TEST_F(ArtworkTest, FullScreenPicturesAreWholeScreenOpaqueRecords) {
  for (const char* name : {"logo", "swap", "dsm1", "des1"}) {
    SCOPED_TRACE(name);
    const artgen::Sprite& s = sheet(name).sprite(1);
    EXPECT_EQ(s.image.width(), 320);
    EXPECT_EQ(s.image.height(), 200);
    EXPECT_EQ(s.draw, artgen::Draw::kOpaque);
  }
}

// Pieces drawn transparently over something they must replace: a hole would let the old picture
// show through (a cleared tile, an erased bead, an older clock digit, a typed-over name).
TEST_F(ArtworkTest, PiecesThatReplaceWhatIsUnderThemHaveNoTransparentPixels) {
  struct Piece {
    const char* sheet;
    int first, last, w, h;
  };
  const Piece table[] = {
      {"desg", 1, 235, 16, 16},  {"desg", 237, 237, 16, 16}, {"desp", 1, 139, 8, 8},
      {"desp", 141, 141, 8, 8},  {"des4", 115, 116, 8, 8},   {"des3", 1, 2, 48, 64},
      {"des3", 6, 6, 16, 6},     {"des3", 14, 24, 7, 9},     {"des3", 8, 13, 11, 9},
      {"des3", 25, 26, 104, 18}, {"des3", 31, 40, 8, 8},     {"des3", 42, 62, 48, 19},
      {"dsm2", 11, 17, 32, 26},
  };
  for (const Piece& p : table) {
    for (int n = p.first; n <= p.last; ++n) {
      SCOPED_TRACE(std::string(p.sheet) + " " + std::to_string(n));
      const Canvas& c = image(p.sheet, n);
      ASSERT_GE(c.width(), p.w);
      ASSERT_GE(c.height(), p.h);
      EXPECT_EQ(holes(c, p.w, p.h), 0);
    }
  }
}

// Drawn at its place, each piece stays inside the area the screen gives it.
TEST_F(ArtworkTest, PiecesStayInsideTheirPlaces) {
  struct Place {
    const char* sheet;
    int first, last, w, h;
  };
  const Place table[] = {
      {"desg", 1, 237, 16, 16},
      {"desp", 1, 141, 8, 8},
      {"des3", 1, 2, 48, 64},
      {"des3", 3, 6, 16, 6},
      {"des3", 7, 7, 16, 16},
      {"des3", 25, 26, 104, 18},
      {"des3", 42, 62, 48, 19},
      {"des3", 31, 40, 8, 8},
      {"des4", 1, 36, 8, 8},
      {"des4", 117, 117, 8, 8},
      {"des4", 63, 63, 16, 16},
      {"des4", 64, 64, 32, 16},
      {"des4", 65, 65, 48, 16},
      {"des4", 66, 66, 64, 16},
      {"des4", 67, 67, 128, 16},
      {"dsm2", 3, 4, 32, 26},
      {"dsm2", 7, 8, 160, 34},
      {"dsm2", 9, 10, 208, 34},
      // The hexagon sheet: tiles, clear frames, the empty cell and the mark in 20 columns, the
      // small reserve hexagons, and the frame pieces in the columns their mirrored draws expect.
      {"desh", 1, 6, 20, 20},
      {"desh", 79, 116, 20, 20},
      {"desh", 117, 124, 16, 16},
      {"desh", 125, 125, 1, 10},
      {"desh", 126, 126, 11, 20},
      {"desh", 127, 127, 10, 8},
      {"desh", 128, 128, 10, 9},
  };
  for (const Place& p : table) {
    for (int n = p.first; n <= p.last; ++n) {
      SCOPED_TRACE(std::string(p.sheet) + " " + std::to_string(n));
      Visible v = visible_pixels(image(p.sheet, n));
      EXPECT_LT(v.right, p.w);
      EXPECT_LT(v.bottom, p.h);
    }
  }
  // The clock row: label from x 216 and separators at 253 and 282 leave the digit cells free.
  EXPECT_LT(visible_pixels(image("des3", 27)).right, 234 - 216);
  EXPECT_LT(visible_pixels(image("des3", 30)).right, 263 - 253);
  // Level and result labels end before the first digit cell at x 250.
  EXPECT_LT(visible_pixels(image("des3", 28)).right, 250 - 212);
  EXPECT_LT(visible_pixels(image("des3", 29)).right, 250 - 220);
  // The save and load titles, drawn at (88, 8), sit inside the title button at (40, 4).
  for (int n : {82, 83}) {
    Visible v = visible_pixels(image("des4", n));
    EXPECT_LE(88 + v.right, 40 + 127 - 1);
    EXPECT_LE(8 + v.bottom, 4 + 15 - 1);
  }
}

TEST_F(ArtworkTest, PointerFitsTheSavedAreaWithItsHotSpotTopLeft) {
  const Canvas& p = image("des3", 63);
  Visible v = visible_pixels(p);
  EXPECT_EQ(v.left, 0);
  EXPECT_EQ(v.top, 0);
  EXPECT_LT(v.right, 9);
  EXPECT_LT(v.bottom, 12);
  EXPECT_NE(p.at(0, 0), 0);
  // Every light pixel is enclosed by dark ones, so the arrow reads on light and dark screens.
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      if (p.at(x, y) != artgen::play_colours::kHighlight) continue;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        EXPECT_NE(p.at(x + dx, y + dy), 0) << x << "," << y;
      }
    }
  }
}

// Erasing a bead draws the empty bead; it must give back exactly the panel drawn under it.
TEST_F(ArtworkTest, EmptyBeadRestoresTheScorePanelAtEveryBeadPosition) {
  const Canvas& panel = image("des3", 2);
  const Canvas& empty = image("des3", 6);
  for (int column = 0; column < 3; ++column) {
    for (int i = 1; i <= 10; ++i) {
      int px = 16 * column;
      int py = 190 - 6 * (i - 1) - 132;
      int differences = 0;
      for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 16; ++x) differences += panel.at(px + x, py + y) != empty.at(x, y);
      }
      EXPECT_EQ(differences, 0) << "column " << column << " bead " << i;
    }
  }
}

// Marks and toggles are redrawn over one another at the same place: each must cover every
// pixel the others set.
TEST_F(ArtworkTest, MarksAndTogglesShareTheirFootprints) {
  auto footprint = [](const Canvas& c) {
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < c.height(); ++y) {
      for (int x = 0; x < c.width(); ++x) {
        if (c.at(x, y) != 0) pixels.insert({x, y});
      }
    }
    return pixels;
  };
  EXPECT_EQ(footprint(image("dsm2", 3)), footprint(image("dsm2", 4)));
  for (int n = 12; n <= 17; ++n)
    EXPECT_EQ(footprint(image("dsm2", 11)), footprint(image("dsm2", n)));
  EXPECT_EQ(footprint(image("desg", 236)).count({7, 7}), 0u) << "the mark leaves the cell visible";
}

TEST_F(ArtworkTest, EveryGlyphIsDrawnAndNoTwoLookAlike) {
  std::set<std::vector<std::uint8_t>> seen;
  std::vector<int> glyphs;
  for (int n = 1; n <= 36; ++n) glyphs.push_back(n);
  glyphs.push_back(117);
  for (int n : glyphs) {
    const Canvas& g = image("des4", n);
    Visible v = visible_pixels(g);
    EXPECT_GT(v.count, 4) << n;
    std::vector<std::uint8_t> pixels(g.pixels().begin(), g.pixels().end());
    EXPECT_TRUE(seen.insert(pixels).second) << "glyph " << n << " repeats an earlier one";
  }
}

// Only colour 0 is left out of a transparent draw on the 16-colour screen, so every other role a
// transparent sprite is drawn in must show as another colour.
TEST_F(ArtworkTest, TransparentSpritesShowEveryRoleTheyAreDrawnIn) {
  for (const char* name : {"dsm2", "des4", "des3", "desg", "desp", "dest", "desh"}) {
    const Sheet& s = sheet(name);
    for (int n = 1; n <= s.count(); ++n) {
      if (!s.has(n) || s.sprite(n).draw != artgen::Draw::kTransparent) continue;
      const Canvas& roles = s.sprite(n).image;
      Canvas shown = artgen::ega::palette_indices(roles, s.colour_set());
      int lost = 0;
      for (int y = 0; y < roles.height(); ++y) {
        for (int x = 0; x < roles.width(); ++x) {
          lost += roles.at(x, y) != artgen::kClear && shown.at(x, y) == 0 ? 1 : 0;
        }
      }
      EXPECT_EQ(lost, 0) << name << " " << n;
    }
  }
}

// Roles that must look different on the 16-colour screen: the tile colours from one another and
// from the outlines and highlights drawn on them, the steps of the menus' ramp, every colour of a
// title picture.
TEST(EgaTarget, RolesThatMustDifferShowAsDifferentColours) {
  namespace play = artgen::play_colours;
  namespace menu = artgen::menu_colours;
  namespace logo = artgen::logo_colours;
  namespace swap = artgen::swap_colours;
  struct Case {
    const char* what;
    ColourSet set;
    std::vector<Colour> roles;
  };
  const Case cases[] = {
      {"tiles",
       ColourSet::kPlay,
       {play::tile_face(1), play::tile_shade(1), play::tile_face(2), play::tile_shade(2),
        play::tile_face(3), play::tile_shade(3), play::tile_face(4), play::tile_shade(4),
        play::tile_face(5), play::tile_shade(5), play::tile_face(6), play::tile_shade(6),
        play::kInk, play::kHighlight, play::kPaper}},
      {"dialog buttons",
       ColourSet::kPlay,
       {play::kPaper, play::kPaperShade, play::kInk, play::kHighlight, play::kAccent}},
      {"side panel",
       ColourSet::kPlay,
       {play::kMetal, play::kMetalShade, play::kInk, play::kHighlight, play::kDisplayInk,
        play::kAlarm, play::kAlarmGlow}},
      {"menu tiles",
       ColourSet::kMenus,
       {menu::tile_hue(1), menu::tile_hue(2), menu::tile_hue(3), menu::tile_hue(4),
        menu::tile_hue(5), menu::tile_hue(6), menu::kFace, menu::kInk, menu::kHighlight}},
      {"menu ramp",
       ColourSet::kMenus,
       {menu::kRamp1, menu::kRamp2, menu::kRamp3, menu::kRamp4, menu::kRamp5, menu::kRamp6,
        menu::kBlack, menu::kFace, menu::kShade, menu::kInk, menu::kHighlight}},
      {"logo",
       ColourSet::kLogo,
       {logo::kGround, logo::kTealDark, logo::kTeal, logo::kWarm1, logo::kWarm2, logo::kWarm3,
        logo::kWarm4, logo::kBlue1, logo::kBlue2, logo::kBlue3, logo::kPurple1, logo::kPurple2,
        logo::kPurple3, logo::kPurple4, logo::kPurple5, logo::kBlack}},
      {"swap",
       ColourSet::kSwap,
       {swap::kPurple, swap::kDarkPurple, swap::kTeal1, swap::kTeal2, swap::kTeal3, swap::kBlue1,
        swap::kBlue2, swap::kBlue3, swap::kPink, swap::kRed, swap::kDarkRed, swap::kLightGrey,
        swap::kYellow, swap::kOchre, swap::kBlack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<int, Colour> role_of_index;
    for (Colour role : c.roles) {
      Colour index = artgen::ega::palette_index(c.set, role);
      EXPECT_LT(index, 16);
      auto [at, added] = role_of_index.emplace(index, role);
      EXPECT_TRUE(added) << "roles " << int{at->second} << " and " << int{role} << " share "
                         << int{index};
    }
  }
}

// A sprite drawn in a role its sheet's colour set does not have fails the build.
TEST(EgaTarget, ClearIsColourZeroInEverySetAndUnknownRolesAreRefused) {
  for (ColourSet set : {ColourSet::kPlay, ColourSet::kMenus, ColourSet::kLogo, ColourSet::kSwap}) {
    EXPECT_EQ(artgen::ega::palette_index(set, artgen::kClear), 0);
  }
  EXPECT_THROW(artgen::ega::palette_index(ColourSet::kSwap, artgen::play_colours::kAccent),
               std::invalid_argument);
  EXPECT_THROW(artgen::ega::palette_index(ColourSet::kMenus, artgen::play_colours::kAccent),
               std::invalid_argument);
}

// Colour-blind players tell the colours apart by their symbols: six different shapes in both
// tile sizes, and six different tiles.
TEST(TileArt, EachColourHasItsOwnSymbolAndTile) {
  for (bool large : {true, false}) {
    std::set<std::vector<std::uint8_t>> symbols;
    std::set<std::vector<std::uint8_t>> tiles;
    for (int c = 1; c <= 6; ++c) {
      Canvas s = artgen::symbol_mask(c, large);
      symbols.insert({s.pixels().begin(), s.pixels().end()});
      Canvas t = artgen::plain_tile(c, large ? 16 : 8);
      tiles.insert({t.pixels().begin(), t.pixels().end()});
    }
    EXPECT_EQ(symbols.size(), 6u) << (large ? "large" : "small");
    EXPECT_EQ(tiles.size(), 6u);
  }
}

// The build fails on a sheet that would not fit: the writer names it, reports failure, and
// leaves no file of that name behind (not even one from an earlier run), while the others are
// written.
TEST(SheetWriter, RefusesASheetLargerThanItsBuffer) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / "artgen_writer";
  fs::create_directories(dir);
  std::ofstream(dir / "big.img") << "stale";
  std::vector<Sheet> sheets;
  sheets.emplace_back("big", ColourSet::kPlay, 1000);
  sheets.back().put(1, Canvas(320, 200, artgen::play_colours::kInk));
  sheets.emplace_back("small", ColourSet::kPlay, 1000);
  sheets.back().put(2, Canvas(8, 8, artgen::play_colours::kPaper));
  std::ostringstream log;
  std::ostringstream errors;
  EXPECT_FALSE(artgen::write_sheets(artgen::kTargets[0], sheets, dir, log, errors));
  EXPECT_NE(errors.str().find("big.img"), std::string::npos) << errors.str();
  EXPECT_FALSE(fs::exists(dir / "big.img"));
  // Two records (the first an empty placeholder) behind a two-entry index.
  EXPECT_EQ(fs::file_size(dir / "small.img"), 2u + 4 + (6 + 8) + (6 + 8 * 8));
  fs::remove_all(dir);
}

TEST(TileArt, GenerationIsRepeatable) {
  std::vector<Sheet> first = artgen::make_all_sheets();
  std::vector<Sheet> second = artgen::make_all_sheets();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    for (const artgen::Target& target : artgen::kTargets) {
      EXPECT_EQ(target.encode(first[i]), target.encode(second[i]))
          << target.program->name << " " << first[i].name();
    }
  }
}

}  // namespace
