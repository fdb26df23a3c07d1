// The triangle board's tile sheet: what its previews and tests share with its drawing.
#pragma once

#include <array>

namespace artgen {

// Whether pixel (x, y) of a 20 x 20 picture lies inside the right-pointing triangle: its
// vertical side is column 0, its point rows 9 and 10 of column 19, and each row is two pixels
// wider or narrower than the one before. The board's cells cover exactly these pixels.
bool inside_right_triangle(int x, int y);

// How many rows below its cell each frame of the upper tile of a vertical exchange is drawn, as
// the game draws it: the frames are cut to fit.
inline constexpr std::array<int, 4> kVerticalExchangeDy{0, 3, 6, 10};

}  // namespace artgen
