// The description of game-cga, the program this back-end draws for.
#pragma once

#include "display/cga/sprite_record.h"
#include "display/program.h"

namespace display::cga {

// Constant data that CgaDisplay hands out through program() and reads its video mode from; at the
// pointer limits 304 and 190, pointer_offset_for gives column 38 and holds the row to 188, so the
// 16 x 12 save area still ends on the screen.
inline constexpr ProgramDescription kGameCga{
    .id = ProgramId::kCga,
    .name = "game-cga",
    .window_title = "Swap Tiles (4 colours)",
    .desktop_id = "io.swaptiles.game_cga",
    .sheet_extension = ".cmg",
    .title_extension = ".cga",
    .sheet_problem = &cga::sheet_problem,
    .video_mode = 0x04,
    .reads_colour_switch = false,
    .pointer_max_x = 304,
    .pointer_max_y = 190,
    .title_picture_sprites = 0,
    .swap_in_menu_sheet = false,
    .clips_transparent_draws = false,
    .level_pointer_base = 6907,
};

}  // namespace display::cga
