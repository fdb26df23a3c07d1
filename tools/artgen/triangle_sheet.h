// The triangle board's tile sheet and the previews of its screen and animations.
#pragma once

#include "tools/artgen/sheet.h"

namespace artgen {

// Whether pixel (x, y) of a 20 x 20 picture lies inside the right-pointing triangle: its
// vertical side is column 0, its point rows 9 and 10 of column 19, and each row is two pixels
// wider or narrower than the one before. The board's cells cover exactly these pixels.
bool inside_right_triangle(int x, int y);

// Mock-ups in palette indices, from sheets already in palette indices: the play screen with
// every help on, and the exchange and clear animations frame by frame as the game draws them.
Canvas triangle_play_screen(const Sheet& des1, const Sheet& des3, const Sheet& dest);
Canvas triangle_exchange_strip(const Sheet& dest);
Canvas triangle_clear_strip(const Sheet& dest);

}  // namespace artgen
