// The 16-colour target, game-ega: every colour role becomes an index of its sheet's colour set
// (display/ega/palettes.h), and sheets are written in the four-plane format.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/sheet.h"

namespace artgen::ega {

// The palette index that shows `role` in `set`; a role the set does not have is refused.
Colour palette_index(ColourSet set, Colour role);
// `roles` with every pixel replaced by its palette index.
Canvas palette_indices(const Canvas& roles, ColourSet set);
// The sprite in palette indices, kShownClear where a transparent draw keeps the screen (colour 0).
Canvas shown(const Sprite& sprite, ColourSet set);
// What palette index `index` of `set` looks like, as 0x00RRGGBB (the VGA colours).
std::uint32_t rgb(ColourSet set, Colour index);
// The sheet file: numbers never put become empty one-row records.
std::vector<std::uint8_t> encode_sheet(const Sheet& sheet);

}  // namespace artgen::ega
