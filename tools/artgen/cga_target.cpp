#include "tools/artgen/cga_target.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string>

#include "display/cga/cga_display.h"
#include "display/cga/sprite_record.h"
#include "tools/artgen/artwork.h"
#include "tools/sheetcodec/cga_sheet.h"

namespace artgen::cga {

namespace {

namespace play = play_colours;
namespace menu = menu_colours;
namespace logo = logo_colours;
namespace swap = swap_colours;

constexpr Colour kBlack = 0;
constexpr Colour kCyan = 1;
constexpr Colour kMagenta = 2;
constexpr Colour kWhite = 3;

// A look repeats every 2 x 2 pixels of the screen: the colour at (x, y) is at[y % 2][x % 2].
struct Look {
  std::array<std::array<Colour, 2>, 2> at;
};

constexpr Look solid(Colour c) {
  return {{{{c, c}, {c, c}}}};
}
constexpr Look checks(Colour a, Colour b) {
  return {{{{a, b}, {b, a}}}};
}
// Upright lines of a and b, one pixel wide.
constexpr Look columns(Colour a, Colour b) {
  return {{{{a, b}, {a, b}}}};
}
// Lines of a and b across, one pixel high.
constexpr Look rows(Colour a, Colour b) {
  return {{{{a, a}, {b, b}}}};
}
// a with one pixel in four of b.
constexpr Look dotted(Colour a, Colour b) {
  return {{{{b, a}, {a, a}}}};
}

struct Shown {
  Colour role;
  Look look;
};

// The six tile colours: three solid colours and three patterns of two, each of its own texture,
// all light enough for the colour's symbol to stand out in black.
constexpr Look kTileLooks[6] = {solid(kCyan),           solid(kMagenta),
                                columns(kCyan, kWhite), checks(kMagenta, kWhite),
                                solid(kWhite),          rows(kCyan, kMagenta)};

// Black ink and outlines, white highlights and paper, white plates shaded in cyan. Every tile
// colour's shade (its bevel and its symbol) is black.
constexpr Shown kPlayLooks[] = {
    {play::kTileFace1, kTileLooks[0]},
    {play::kTileShade1, solid(kBlack)},
    {play::kTileFace2, kTileLooks[1]},
    {play::kTileShade2, solid(kBlack)},
    {play::kTileFace3, kTileLooks[2]},
    {play::kTileShade3, solid(kBlack)},
    {play::kTileFace4, kTileLooks[3]},
    {play::kTileShade4, solid(kBlack)},
    {play::kTileFace5, kTileLooks[4]},
    {play::kTileShade5, solid(kBlack)},
    {play::kTileFace6, kTileLooks[5]},
    {play::kTileShade6, solid(kBlack)},
    {play::kInk, solid(kBlack)},
    {play::kHighlight, solid(kWhite)},
    {play::kPaper, solid(kWhite)},
    {play::kPaperShade, solid(kCyan)},
    {play::kMetal, solid(kWhite)},
    {play::kMetalShade, checks(kCyan, kBlack)},
    {play::kMarkGlow, solid(kMagenta)},
    {play::kBackdrop, solid(kMagenta)},
    {play::kDisplayInk, solid(kCyan)},
    {play::kAlarm, solid(kMagenta)},
    {play::kAlarmGlow, checks(kMagenta, kWhite)},
    {play::kAccent, solid(kMagenta)},
};

// The cyan ramp runs from black through cyan on black to cyan and white; the drawing's own
// dithering between the steps makes the gradients.
constexpr Shown kMenuLooks[] = {
    {menu::kBlack, solid(kBlack)},     {menu::kTileHue1, kTileLooks[0]},
    {menu::kTileHue2, kTileLooks[1]},  {menu::kTileHue3, kTileLooks[2]},
    {menu::kTileHue4, kTileLooks[3]},  {menu::kTileHue5, kTileLooks[4]},
    {menu::kTileHue6, kTileLooks[5]},  {menu::kFace, solid(kWhite)},
    {menu::kShade, solid(kCyan)},      {menu::kInk, solid(kBlack)},
    {menu::kHighlight, solid(kWhite)}, {menu::kRamp1, solid(kBlack)},
    {menu::kRamp2, solid(kBlack)},     {menu::kRamp3, checks(kBlack, kCyan)},
    {menu::kRamp4, solid(kCyan)},      {menu::kRamp5, solid(kCyan)},
    {menu::kRamp6, solid(kWhite)},     {menu::kGreen, solid(kCyan)},
    {menu::kYellow, solid(kMagenta)},  {menu::kRed, solid(kMagenta)},
    {menu::kBlue, solid(kCyan)},
};

// The lettering under the picture reads in black on the dotted ground.
constexpr Shown kLogoLooks[] = {
    {logo::kGround, solid(kWhite)},
    {logo::kTealDark, checks(kCyan, kBlack)},
    {logo::kTeal, solid(kBlack)},
    {logo::kWarm1, dotted(kWhite, kMagenta)},
    {logo::kWarm2, checks(kWhite, kMagenta)},
    {logo::kWarm3, solid(kMagenta)},
    {logo::kWarm4, checks(kMagenta, kBlack)},
    {logo::kBlue1, dotted(kWhite, kCyan)},
    {logo::kBlue2, checks(kWhite, kCyan)},
    {logo::kBlue3, solid(kCyan)},
    {logo::kPurple1, checks(kWhite, kMagenta)},
    {logo::kPurple2, dotted(kMagenta, kWhite)},
    {logo::kPurple3, solid(kMagenta)},
    {logo::kPurple4, checks(kMagenta, kBlack)},
    {logo::kPurple5, dotted(kBlack, kMagenta)},
    {logo::kBlack, solid(kBlack)},
};

constexpr Shown kSwapLooks[] = {
    {swap::kPurple, dotted(kBlack, kMagenta)},
    {swap::kDarkPurple, solid(kBlack)},
    {swap::kTeal1, checks(kCyan, kWhite)},
    {swap::kTeal2, solid(kCyan)},
    {swap::kTeal3, checks(kCyan, kBlack)},
    {swap::kBlue1, dotted(kWhite, kCyan)},
    {swap::kBlue2, dotted(kCyan, kBlack)},
    {swap::kBlue3, dotted(kBlack, kCyan)},
    {swap::kPink, dotted(kWhite, kMagenta)},
    {swap::kRed, solid(kMagenta)},
    {swap::kDarkRed, checks(kMagenta, kBlack)},
    {swap::kLightGrey, solid(kWhite)},
    {swap::kYellow, solid(kWhite)},
    {swap::kOchre, checks(kMagenta, kWhite)},
    {swap::kBlack, solid(kBlack)},
};

// In the order of ColourSet.
constexpr std::array<std::span<const Shown>, 4> kLooks{kPlayLooks, kMenuLooks, kLogoLooks,
                                                       kSwapLooks};

const Look* look_of(ColourSet set, Colour role) {
  for (const Shown& s : kLooks[static_cast<std::size_t>(set)]) {
    if (s.role == role) return &s.look;
  }
  return nullptr;
}

sheetcodec::IndexedImage image_of(const Canvas& c, int height) {
  sheetcodec::IndexedImage out(c.width(), height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < c.width(); ++x) out.set(x, y, c.at(x, y));
  }
  return out;
}

// The record of one sprite. A transparent sprite's mask keeps the screen wherever it is drawn
// clear; its bottom rows that keep the screen whole are left out.
std::vector<std::uint8_t> record(const Sheet& sheet, int number, const Sprite& sprite) {
  const Canvas& roles = sprite.image;
  Canvas colours = four_colours(roles, sheet.colour_set(), sprite.origin_x, sprite.origin_y);
  if (sprite.draw == Draw::kOpaque) {
    return sheetcodec::encode_cga_record(image_of(colours, colours.height()));
  }
  Canvas keep(roles.width(), roles.height());
  int height = 1;
  for (int y = 0; y < roles.height(); ++y) {
    for (int x = 0; x < roles.width(); ++x) {
      if (roles.at(x, y) == kClear) {
        keep.set(x, y, 3);
        colours.set(x, y, 0);
      } else {
        height = y + 1;
      }
    }
  }
  const int bytes_per_row = (roles.width() + 3) / 4;
  if (sprite.mirrored &&
      display::cga::kRecordHeaderSize +
              2 * static_cast<std::size_t>(height) * static_cast<std::size_t>(bytes_per_row) >
          display::cga::kMirrorBufferSize) {
    throw std::invalid_argument(sheet.name() + " sprite " + std::to_string(number) +
                                " is drawn mirrored, but its record of " + std::to_string(height) +
                                " rows of " + std::to_string(bytes_per_row) +
                                " bytes does not fit the mirror buffer");
  }
  sheetcodec::IndexedImage mask = image_of(keep, height);
  return sheetcodec::encode_cga_record(image_of(colours, height), &mask);
}

}  // namespace

Colour colour_at(ColourSet set, Colour role, int x, int y) {
  const Look* look = look_of(set, role);
  if (look == nullptr) {
    if (role == kClear) return kBlack;
    throw std::invalid_argument("colour role " + std::to_string(role) + " is not in colour set " +
                                std::to_string(static_cast<int>(set)));
  }
  return look->at[static_cast<std::size_t>(y & 1)][static_cast<std::size_t>(x & 1)];
}

Canvas four_colours(const Canvas& roles, ColourSet set, int x, int y) {
  Canvas out(roles.width(), roles.height());
  for (int py = 0; py < roles.height(); ++py) {
    for (int px = 0; px < roles.width(); ++px) {
      out.set(px, py, colour_at(set, roles.at(px, py), x + px, y + py));
    }
  }
  return out;
}

Canvas shown(const Sprite& sprite, ColourSet set) {
  Canvas out = four_colours(sprite.image, set, sprite.origin_x, sprite.origin_y);
  if (sprite.draw != Draw::kTransparent) return out;
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      if (sprite.image.at(x, y) == kClear) out.set(x, y, kShownClear);
    }
  }
  return out;
}

std::uint32_t rgb(ColourSet set, Colour index) {
  // The title pictures are shown in the colours video_init selects; everything after them in
  // those the second mode set leaves.
  const bool title = set == ColourSet::kLogo || set == ColourSet::kSwap;
  return (title ? display::cga::kPaletteOne : display::cga::kModeSetColours)[index & 3];
}

std::vector<std::uint8_t> encode_sheet(const Sheet& sheet) {
  if (is_title_picture(sheet)) {
    const Sprite& picture = sheet.sprite(1);
    return sheetcodec::encode_cga_record(
        image_of(four_colours(picture.image, sheet.colour_set()), picture.image.height()));
  }
  std::vector<std::vector<std::uint8_t>> records;
  records.reserve(static_cast<std::size_t>(sheet.count()));
  const Sprite placeholder{Canvas(16, 1), Draw::kTransparent};
  for (int n = 1; n <= sheet.count(); ++n) {
    records.push_back(record(sheet, n, sheet.has(n) ? sheet.sprite(n) : placeholder));
  }
  return sheetcodec::assemble_cga_sheet(records);
}

}  // namespace artgen::cga
