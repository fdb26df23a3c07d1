// PNG previews: every sprite of a sheet on a numbered grid and the full-screen pictures, in the
// colours of one target program. The game's own screens are previewed by screenshots of the game
// itself (tools/previews).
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

}  // namespace artgen
