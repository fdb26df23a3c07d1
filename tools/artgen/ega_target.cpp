#include "tools/artgen/ega_target.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string>

#include "display/ega/palettes.h"
#include "tools/sheetcodec/ega_sheet.h"

namespace artgen::ega {

namespace {

namespace play = play_colours;
namespace menu = menu_colours;
namespace logo = logo_colours;
namespace swap = swap_colours;

struct Shown {
  Colour role;
  Colour index;
};

// Tile colour c shows as 2c - 1 (face) and 2c (shade); the panels' greys, the mark's yellow and
// the dialog buttons' ochre are those of tile colours 5 and 6. Ink is 14 rather than 0 so that
// transparent sprites show it; the font drawn in it reads as dark grey in the menu colours.
constexpr Shown kPlayIndices[] = {
    {play::kTileFace1, 1},   {play::kTileShade1, 2}, {play::kTileFace2, 3},
    {play::kTileShade2, 4},  {play::kTileFace3, 5},  {play::kTileShade3, 6},
    {play::kTileFace4, 7},   {play::kTileShade4, 8}, {play::kTileFace5, 9},
    {play::kTileShade5, 10}, {play::kTileFace6, 11}, {play::kTileShade6, 12},
    {play::kPaper, 13},      {play::kInk, 14},       {play::kHighlight, 15},
    {play::kPaperShade, 12}, {play::kMetal, 9},      {play::kMetalShade, 10},
    {play::kMarkGlow, 11},   {play::kBackdrop, 2},   {play::kDisplayInk, 5},
    {play::kAlarm, 8},       {play::kAlarmGlow, 7},  {play::kAccent, 2},
};

// Black is colour 0, so only opaque pictures show it. The cyan ramp runs 8, 9, 13, 10, 11, 12.
constexpr Shown kMenuIndices[] = {
    {menu::kBlack, 0},    {menu::kTileHue1, 7}, {menu::kTileHue2, 3},   {menu::kTileHue3, 1},
    {menu::kTileHue4, 4}, {menu::kTileHue5, 5}, {menu::kTileHue6, 2},   {menu::kFace, 6},
    {menu::kShade, 5},    {menu::kInk, 14},     {menu::kHighlight, 15}, {menu::kRamp1, 8},
    {menu::kRamp2, 9},    {menu::kRamp3, 13},   {menu::kRamp4, 10},     {menu::kRamp5, 11},
    {menu::kRamp6, 12},   {menu::kGreen, 1},    {menu::kYellow, 2},     {menu::kRed, 4},
    {menu::kBlue, 7},
};

constexpr Shown kLogoIndices[] = {
    {logo::kGround, 0},   {logo::kTealDark, 1}, {logo::kTeal, 2},     {logo::kWarm1, 3},
    {logo::kWarm2, 4},    {logo::kWarm3, 5},    {logo::kWarm4, 6},    {logo::kBlue1, 7},
    {logo::kBlue2, 8},    {logo::kBlue3, 9},    {logo::kPurple1, 10}, {logo::kPurple2, 11},
    {logo::kPurple3, 12}, {logo::kPurple4, 13}, {logo::kPurple5, 14}, {logo::kBlack, 15},
};

// Colour 11 of the set, a brown, is not drawn.
constexpr Shown kSwapIndices[] = {
    {swap::kPurple, 0},     {swap::kTeal1, 1},  {swap::kTeal2, 2},    {swap::kTeal3, 3},
    {swap::kBlue1, 4},      {swap::kBlue2, 5},  {swap::kBlue3, 6},    {swap::kPink, 7},
    {swap::kDarkPurple, 8}, {swap::kRed, 9},    {swap::kDarkRed, 10}, {swap::kLightGrey, 12},
    {swap::kYellow, 13},    {swap::kOchre, 14}, {swap::kBlack, 15},
};

// In the order of ColourSet.
constexpr std::array<std::span<const Shown>, 4> kIndices{kPlayIndices, kMenuIndices, kLogoIndices,
                                                         kSwapIndices};

constexpr int kNoIndex = -1;

// The index of every role value of `set`, kNoIndex for values that are not roles of the set.
std::array<int, 256> index_table(ColourSet set) {
  std::array<int, 256> table;
  table.fill(kNoIndex);
  table[kClear] = 0;
  for (const Shown& s : kIndices[static_cast<std::size_t>(set)]) table[s.role] = s.index;
  return table;
}

Colour checked(const std::array<int, 256>& table, ColourSet set, Colour role) {
  int index = table[role];
  if (index == kNoIndex) {
    throw std::invalid_argument("colour role " + std::to_string(role) + " is not in colour set " +
                                std::to_string(static_cast<int>(set)));
  }
  return static_cast<Colour>(index);
}

// A transparent sprite's rows of colour 0 at the bottom draw nothing, so the record leaves them
// out; a record keeps at least one row.
int drawn_height(const Canvas& indices, Draw draw) {
  int height = indices.height();
  if (draw != Draw::kTransparent) return height;
  auto blank = [&](int y) {
    for (int x = 0; x < indices.width(); ++x) {
      if (indices.at(x, y) != 0) return false;
    }
    return true;
  };
  while (height > 1 && blank(height - 1)) --height;
  return height;
}

sheetcodec::IndexedImage indexed_image(const Canvas& indices, Draw draw) {
  sheetcodec::IndexedImage image(indices.width(), drawn_height(indices, draw));
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < indices.width(); ++x) image.set(x, y, indices.at(x, y));
  }
  return image;
}

}  // namespace

Colour palette_index(ColourSet set, Colour role) {
  return checked(index_table(set), set, role);
}

Canvas palette_indices(const Canvas& roles, ColourSet set) {
  const std::array<int, 256> table = index_table(set);
  Canvas out(roles.width(), roles.height());
  for (int y = 0; y < roles.height(); ++y) {
    for (int x = 0; x < roles.width(); ++x) out.set(x, y, checked(table, set, roles.at(x, y)));
  }
  return out;
}

Canvas shown(const Sprite& sprite, ColourSet set) {
  Canvas out = palette_indices(sprite.image, set);
  if (sprite.draw != Draw::kTransparent) return out;
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      if (out.at(x, y) == 0) out.set(x, y, kShownClear);
    }
  }
  return out;
}

std::uint32_t rgb(ColourSet set, Colour index) {
  return display::ega::to_xrgb(display::ega::kVgaSets[static_cast<std::size_t>(set)][index & 15]);
}

std::vector<std::uint8_t> encode_sheet(const Sheet& sheet) {
  std::vector<std::vector<std::uint8_t>> records;
  records.reserve(sheet.count());
  const Sprite placeholder{Canvas(16, 1), Draw::kTransparent};
  for (int n = 1; n <= sheet.count(); ++n) {
    const Sprite& sprite = sheet.has(n) ? sheet.sprite(n) : placeholder;
    records.push_back(sheetcodec::encode_ega_record(
        indexed_image(palette_indices(sprite.image, sheet.colour_set()), sprite.draw)));
  }
  return sheetcodec::assemble_ega_sheet(records);
}

}  // namespace artgen::ega
