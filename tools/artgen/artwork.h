// Every sheet of the game, each drawn from code in the roles of its colour set.
#pragma once

#include <vector>

#include "tools/artgen/sheet.h"

namespace artgen {

// What a program's way of drawing asks of the pictures, beyond their colours.
struct Layout {
  // Opaque pictures land at x rounded down to a multiple of this; a picture placed between such
  // columns is cut from its screen from the column it lands on.
  int opaque_column_step = 1;
  // The rows of the pointer image that may hold visible pixels: those that stay on the screen
  // at the lowest row the pointer reaches.
  int pointer_rows = 12;
};

// Title pictures, each in its own colours.
Sheet make_logo();
Sheet make_swap();
// Whether the sheet is one of those two, which the programs load as title pictures.
inline bool is_title_picture(const Sheet& sheet) {
  return sheet.name() == "logo" || sheet.name() == "swap";
}
// Menus (the menu colours): the background and the sheet of buttons, marks and panels.
Sheet make_dsm1();
Sheet make_dsm2(const Layout& layout);
// The font and button pieces (in the play colours; the font is drawn on the menus too).
Sheet make_des4();
// The play screen (the play colours): background, side-panel pieces, tile sheets.
Sheet make_des1();
Sheet make_des3(const Layout& layout);
Sheet make_desg();
Sheet make_desp();
Sheet make_dest();
Sheet make_desh();

// Every sheet, in a fixed order, for a program drawing as `layout` says.
std::vector<Sheet> make_all_sheets(const Layout& layout = {});

}  // namespace artgen
