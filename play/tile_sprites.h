// Where the square boards' pictures sit in their tile sheets, desg for the large squares and desp
// for the small ones: numbered alike but for the number of swap frames. The painter draws by
// these numbers and the artwork generator puts its sprites at them, so this stays header-only.
#pragma once

namespace play {

struct SquareSprites {
  // Each colour has this many swap frames for each side its partner may lie on.
  int swap_frames_per_side;
  // The first of colour 1's clear frames.
  int clear_frames;
  int empty_cell;
  int mark;
  // The last sprite of the sheet.
  int empty_slot;
};

inline constexpr SquareSprites kLargeSquareSprites{8, 199, 235, 236, 237};
inline constexpr SquareSprites kSmallSquareSprites{4, 103, 139, 140, 141};

inline constexpr int kSwapSides = 4;
inline constexpr int kClearFramesPerColour = 6;

// Sprites 1 to 6.
constexpr int plain_tile_sprite(int colour) {
  return colour;
}

// Swap frame `index` (from 0) of `colour` for a partner on `side`: 0 right, 1 left, 2 below,
// 3 above. From sprite 7 on, each colour has a block of frames for each side in that order.
constexpr int swap_frame_sprite(const SquareSprites& sprites, int colour, int side, int index) {
  const int n = sprites.swap_frames_per_side;
  return 7 + kSwapSides * n * (colour - 1) + n * side + index;
}

// Clear frame `index` (from 0) of `colour`; a removed tile shows them from the first on.
constexpr int clear_frame_sprite(const SquareSprites& sprites, int colour, int index) {
  return sprites.clear_frames + kClearFramesPerColour * (colour - 1) + index;
}

}  // namespace play
