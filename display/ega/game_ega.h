// The description of game-ega, the program this back-end draws for.
#pragma once

#include "display/ega/sprite_record.h"
#include "display/program.h"

namespace display::ega {

inline constexpr ProgramDescription kGameEga{
    .id = ProgramId::kEga,
    .name = "game-ega",
    .window_title = "Swap Tiles",
    .desktop_id = "io.swaptiles.game_ega",
    .sheet_extension = ".img",
    .title_extension = ".img",
    .sheet_problem = &ega::sheet_problem,
    .video_mode = 0x0D,
    .reads_colour_switch = true,
    .pointer_max_x = 319,
    .pointer_max_y = 199,
    .title_picture_sprites = 1,
    .swap_in_menu_sheet = true,
    .clips_transparent_draws = true,
    .level_pointer_base = 7092,
};

}  // namespace display::ega
