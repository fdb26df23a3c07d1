// Where the hexagon board's pictures sit in its tile sheet, desh. The painter draws by these
// numbers and the artwork generator puts its sprites at them, so this stays header-only.
//
// Tiles, their exchange frames and the clear frames are records 32 pixels wide with the picture
// in the left 20 columns (a hexagon is 20 pixels wide): drawn mirrored 12 pixels to the left, a
// picture lands where it is drawn plain. The lower tile's diagonal frames, drawn 1 to 4 pixels
// left of its cell, reach as far further right. Frame pieces are 16 wide: a border piece fills
// its first 10 columns and, drawn mirrored 6 pixels to the left, lands where it would plain; the
// half hexagon at the row ends fills 11 (the edge column and half a cell) and, drawn mirrored
// at x 184, ends at the board's right edge.
#pragma once

#include <array>

namespace play::hex_sprites {

inline constexpr int kColours = 6;

// Sprites 1 to 6.
constexpr int plain_tile(int colour) {
  return colour;
}

// The three kinds of exchange frames each colour has, in their order in the sheet: the upper
// tile of a diagonal exchange, the lower one, and either tile of a horizontal exchange.
enum class SwapTable { kDiagonalUpper = 0, kDiagonalLower = 1, kHorizontal = 2 };
inline constexpr int kSwapFramesPerTable = 4;
inline constexpr int kSwapTables = 3;

// Frame `index` (0 to 3) of `colour` in `table`.
constexpr int swap_frame(SwapTable table, int colour, int index) {
  return 7 + kSwapTables * kSwapFramesPerTable * (colour - 1) +
         kSwapFramesPerTable * static_cast<int>(table) + index;
}

inline constexpr int kClearFramesPerColour = 6;
// Clear frame `index` (0 to 5) of `colour`; a removed tile shows them from the first on.
constexpr int clear_frame(int colour, int index) {
  return 79 + kClearFramesPerColour * (colour - 1) + index;
}

inline constexpr int kEmptyCell = 115;
// The hover mark, and the first picture of a removed tile.
inline constexpr int kMark = 116;

// The reserve's small hexagons: a tile of colour 1 to 6, an empty slot, the mark on a picked one.
constexpr int reserve_tile(int colour) {
  return kMark + colour;
}
inline constexpr int kEmptySlot = 123;
inline constexpr int kSlotMark = 124;

// The zigzag frame around the board: a piece of its outer edge (the corners, the left end of
// odd rows, the right end of even rows); half a hexagon at the left end of even rows (mirrored:
// the right end of odd rows); the top and bottom border pieces above and below half a hexagon.
inline constexpr int kFrameEdge = 125;
inline constexpr int kFrameHalfCell = 126;
inline constexpr int kTopBorder = 127;
inline constexpr int kBottomBorder = 128;

inline constexpr int kLastSprite = kBottomBorder;

// The x offsets of mirrored draws that put a picture where its plain draw would: a tile's 20
// columns, or a border piece's 10.
inline constexpr int kTileMirrorShift = 12;
inline constexpr int kPieceMirrorShift = 6;

// Where the exchange draws its two moving tiles, the first one (the left or upper tile) and the
// second, as pixel offsets from their own cells for frame index 0 to 3. The down-left diagonal
// is the down-right one mirrored about the upper tile's centre, its tiles drawn mirrored.
struct SwapOffsets {
  int dx1, dy1, dx2, dy2;
};
inline constexpr std::array<SwapOffsets, 4> kDownRightOffsets{
    {{0, 0, -1, 0}, {0, 2, -2, 0}, {0, 5, -3, 0}, {0, 10, -4, -2}}};
inline constexpr std::array<SwapOffsets, 4> kDownLeftOffsets{
    {{-kTileMirrorShift, 0, -kTileMirrorShift + 1, 0},
     {-kTileMirrorShift, 2, -kTileMirrorShift + 2, 0},
     {-kTileMirrorShift, 5, -kTileMirrorShift + 3, 0},
     {-kTileMirrorShift, 10, -kTileMirrorShift + 4, -2}}};
// The first tile is drawn mirrored, the second plain: at frame index 0 the first stays in its
// cell, then it is carried 16 pixels towards the second.
inline constexpr std::array<SwapOffsets, 4> kHorizontalOffsets{{{-kTileMirrorShift, 0, 0, 0},
                                                                {-kTileMirrorShift + 16, 0, 0, 0},
                                                                {-kTileMirrorShift + 16, 0, 0, 0},
                                                                {-kTileMirrorShift + 16, 0, 0, 0}}};

}  // namespace play::hex_sprites
