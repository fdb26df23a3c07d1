// The desktop icon: four of the game's tiles, two by two, each with its colour's symbol, on a
// dark board with rounded corners. Drawn from scratch at every size, so small icons stay sharp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// GAME_ICON_SIZES in the top CMakeLists.txt must list the same: the build and the install test
// expect these files.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};

// 0xAARRGGBB, rows from the top; transparent outside the board.
std::vector<std::uint32_t> icon_pixels(int size);

// DIR/NxN/apps/NAME.png for every size, the layout of the desktop's icon theme folders. False,
// after saying which, when a file cannot be written.
bool write_icons(const std::string& dir, const std::string& name);

}  // namespace artgen
