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
// The sheet file: numbers never put become empty one-row records.
std::vector<std::uint8_t> encode_sheet(const Sheet& sheet);

}  // namespace artgen::ega
