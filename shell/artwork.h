// The image files the shell loads into their buffers. A file the program cannot run without
// (missing, too large, or a sheet the display back-end finds damaged or short of sprites) ends
// it: the host is told which file and why, and the caller leaves with Next::kFailed.
#pragma once

#include <string_view>

#include "display/sheet.h"
#include "shell/game_data.h"

namespace shell {

// False, after the report, when the file could not be loaded. A sheet must hold the sprites up
// to `sprites_needed`, the highest number the program draws from it; 0 names a raw picture,
// which its back-end checks itself.
bool load_image_or_report(GameData& game, std::string_view name, std::string_view extension,
                          display::SheetBuffer& buffer, int sprites_needed);
// Every other shape's tile sheet, checked at start-up as the sheets in use are, so that a
// missing or damaged one stops the program before a game is lost to it.
bool check_tile_sheets_or_report(GameData& game);
// The tile sheet of the shape, keeping the file name as load_tile_sheet does. A sheet that can
// no longer be loaded (changed on disk since the start) leaves the sheet in memory as it was and
// gives the error beep: false, and the caller refuses the shape and stays where it was.
bool load_tile_sheet_or_beep(GameData& game, int shape);

}  // namespace shell
