// Where the triangle board's pictures sit in its tile sheet, dest. Every picture is drawn
// right-pointing; its mirror image, drawn 12 pixels further left, is the left-pointing one, except
// for the plain tiles, which have a left-pointing sprite of their own. The painter draws by these
// numbers and the artwork generator puts its sprites at them, so this stays header-only.
#pragma once

namespace play::tri {

// Each colour has four exchange frames for each of its three tables.
inline constexpr int kExchangeFrames = 4;
inline constexpr int kClearFramesPerColour = 6;

// The three sets of exchange frames of a colour, in the order of their blocks.
enum class ExchangeTable { kUpper = 0, kLower = 1, kSide = 2 };

// Sprites 1 to 6 point right, 7 to 12 left.
constexpr int right_tile_sprite(int colour) {
  return colour;
}
constexpr int left_tile_sprite(int colour) {
  return colour + 6;
}
// The same tile in the other orientation: 1 to 6 and 7 to 12 trade places.
constexpr int other_orientation(int tile_sprite) {
  return tile_sprite > 6 ? tile_sprite - 6 : tile_sprite + 6;
}

// Exchange frame `index` (0 to 3) of `colour`: from sprite 13, each colour has a block of twelve,
// the upper tile of a vertical exchange first, then the lower tile, then a horizontal exchange.
constexpr int exchange_frame_sprite(int colour, ExchangeTable table, int index) {
  return 13 + 3 * kExchangeFrames * (colour - 1) + kExchangeFrames * static_cast<int>(table) +
         index;
}

// Clear frame `index` (from 0) of `colour`; a removed tile shows them from the first on.
constexpr int clear_frame_sprite(int colour, int index) {
  return 85 + kClearFramesPerColour * (colour - 1) + index;
}

inline constexpr int kEmptyCellSprite = 121;
// The hover mark, the mark on a picked reserve slot and the first clear frame.
inline constexpr int kMarkSprite = 122;
// The frame: a piece of the left and right sides, and the pieces of the top and bottom borders
// that fill the half triangles above row 0 and below row 15 of a column.
inline constexpr int kSideFrameSprite = 123;
inline constexpr int kTopFrameSprite = 124;
inline constexpr int kBottomFrameSprite = 125;
inline constexpr int kEmptyRightSlotSprite = 126;
inline constexpr int kEmptyLeftSlotSprite = 127;
inline constexpr int kLastSprite = kEmptyLeftSlotSprite;

// A left-pointing picture is the right-pointing one mirrored and drawn this much further left:
// the records are 32 pixels wide with the picture in their left 20 columns.
inline constexpr int kMirrorShift = 12;

}  // namespace play::tri
