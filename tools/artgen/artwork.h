// The sheets of the 16-colour build, each drawn from code.
#pragma once

#include <vector>

#include "tools/artgen/sheet.h"

namespace artgen {

// Title pictures (colour sets 2 and 3).
Sheet make_logo();
Sheet make_swap();
// Menus (colour set 1): the background and the sheet of buttons, marks and panels.
Sheet make_dsm1();
Sheet make_dsm2();
// The font and button pieces (shown in colour set 0, readable in set 1 too).
Sheet make_des4();
// The play screen (colour set 0): background, side-panel pieces, tile sheets.
Sheet make_des1();
Sheet make_des3();
Sheet make_desg();
Sheet make_desp();

// Every sheet, in a fixed order.
std::vector<Sheet> make_all_sheets();

}  // namespace artgen
