// The four-colour target, game-cga: every colour role becomes a look of the four colours, a
// solid colour or a pattern of two, and sheets are written in the four-colour format with a mask
// in every transparent record. The title pictures are raw records.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/sheet.h"

namespace artgen::cga {

// The colour (0..3) that `role` shows at pixel (x, y) of the screen; a role the set does not
// have is refused.
Colour colour_at(ColourSet set, Colour role, int x, int y);
// `roles` in the four colours, its top-left pixel at (x, y) of the screen.
Canvas four_colours(const Canvas& roles, ColourSet set, int x = 0, int y = 0);
// The sprite in the four colours, kShownClear where a transparent draw keeps the screen.
Canvas shown(const Sprite& sprite, ColourSet set);
// What colour `index` looks like on the screens of `set`, as 0x00RRGGBB.
std::uint32_t rgb(ColourSet set, Colour index);
// The file of a sheet; a title picture is its one record, without index. A sprite drawn
// mirrored whose record does not fit the back-end's mirror buffer is refused.
std::vector<std::uint8_t> encode_sheet(const Sheet& sheet);

}  // namespace artgen::cga
