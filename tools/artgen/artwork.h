// Every sheet of the game, each drawn from code in the roles of its colour set.
#pragma once

#include <vector>

#include "tools/artgen/sheet.h"

namespace artgen {

// Title pictures, each in its own colours.
Sheet make_logo();
Sheet make_swap();
// Menus (the menu colours): the background and the sheet of buttons, marks and panels.
Sheet make_dsm1();
Sheet make_dsm2();
// The font and button pieces (in the play colours; the font is drawn on the menus too).
Sheet make_des4();
// The play screen (the play colours): background, side-panel pieces, tile sheets.
Sheet make_des1();
Sheet make_des3();
Sheet make_desg();
Sheet make_desp();
Sheet make_dest();
Sheet make_desh();

// Every sheet, in a fixed order.
std::vector<Sheet> make_all_sheets();

}  // namespace artgen
