// The save name's field at the foot of the file dialog: the name typed or chosen, its blinking
// cursor while it is typed, and its end made into a file name.
#pragma once

#include "services/widgets.h"
#include "shell/game_data.h"

namespace shell {

// The save name's characters from the start of the field, the cursor left after them.
void draw_save_name(GameData& game);
void blank_name_field(GameData& game);
// Ends the save name with its extension and the terminating zero, and erases what is left of
// the field after it.
void complete_name(GameData& game);
// Typing into the field after a press on it, until Enter: digits and letters up to eight,
// Backspace, the cursor blinking meanwhile.
void edit_save_name(GameData& game, const services::Widget& widget);

}  // namespace shell
