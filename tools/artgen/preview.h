// PNG previews: every sprite of a sheet on a numbered grid, the full-screen pictures, and mock-ups
// of the game's screens put together from the sheets the way the game draws them, all in the
// colours of one target program.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/sheet.h"
#include "tools/artgen/targets.h"

namespace artgen {

// Each returns false when a file cannot be written; `scale` enlarges every pixel.
bool write_sheet_preview(const Target& target, const Sheet& sheet, const std::string& path,
                         int scale);
bool write_picture_preview(const Target& target, const Sprite& picture, ColourSet set,
                           const std::string& path, int scale);
// One PNG per screen (main menu, settings, colours, play screens, dialogs, animations) into
// `dir`; sheets missing from `sheets` leave their screens out.
bool write_screen_previews(const Target& target, const std::vector<Sheet>& sheets,
                           const std::string& dir, int scale);

}  // namespace artgen
