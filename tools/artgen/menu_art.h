// Pieces shared by the menu pictures and the title pictures.
#pragma once

#include <string_view>

#include "tools/artgen/canvas.h"

namespace artgen {

// The game font enlarged `scale` times, `gap` pixels between letters, half a letter per space;
// `smooth` rounds the diagonal steps.
Canvas big_text_mask(std::string_view text, int scale, int gap, bool smooth = false);

}  // namespace artgen
