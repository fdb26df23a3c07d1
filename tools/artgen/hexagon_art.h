// The hexagons of the hexagon board, as the artwork draws them: the pixels of a sprite 4u
// pixels wide and tall that the game's pointer rule counts inside its hexagon (u = 5 for a board
// cell, 4 for a reserve slot), so that cells drawn at their places tile the board exactly.
#pragma once

#include <cstdlib>

namespace artgen {

// A hexagon's sprite placed at a pixel offset.
struct HexAt {
  int x = 0;
  int y = 0;
};

// Measured in half pixels from the pixel's centre to the hexagon's, no pixel lies on a border.
inline bool hex_contains(int u, int x, int y) {
  if (x < 0 || y < 0 || x >= 4 * u || y >= 4 * u) return false;
  const int dx = std::abs(2 * x + 1 - 4 * u);
  const int dy = std::abs(2 * y + 1 - 4 * u);
  return dx < 4 * u && 2 * dy < 8 * u - dx;
}

// How many steps across sides a pixel of the hexagon lies from the nearest pixel outside it,
// less one: 0 on the outline; -1 outside.
inline int hex_depth(int u, int x, int y) {
  if (!hex_contains(u, x, y)) return -1;
  int nearest = 8 * u;
  for (int oy = -1; oy <= 4 * u; ++oy) {
    for (int ox = -1; ox <= 4 * u; ++ox) {
      if (hex_contains(u, ox, oy)) continue;
      int d = std::abs(ox - x) + std::abs(oy - y);
      if (d < nearest) nearest = d;
    }
  }
  return nearest - 1;
}

}  // namespace artgen
