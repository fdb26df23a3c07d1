// The programs the artwork is generated for. Each target turns a sheet drawn in colour roles into
// the file its program loads; a program with other colours or another file format is another
// entry, with its own encoder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/cga/game_cga.h"
#include "display/ega/game_ega.h"
#include "display/program.h"
#include "tools/artgen/artwork.h"
#include "tools/artgen/cga_target.h"
#include "tools/artgen/ega_target.h"
#include "tools/artgen/sheet.h"

namespace artgen {

struct Target {
  const display::ProgramDescription* program;  // its name and the extensions of its files
  Layout layout;                               // how it places what it draws
  std::vector<std::uint8_t> (*encode)(const Sheet& sheet);
  // For the previews: a sprite in the program's colour indices, and what an index looks like.
  Canvas (*shown)(const Sprite& sprite, ColourSet set);
  std::uint32_t (*rgb)(ColourSet set, Colour index);
};

inline constexpr std::array<Target, 2> kTargets{{
    {&display::ega::kGameEga, Layout{}, ega::encode_sheet, ega::shown, ega::rgb},
    // Opaque pictures land on whole bytes of 4 pixels; the pointer stops at row 190.
    {&display::cga::kGameCga, Layout{.opaque_column_step = 4, .pointer_rows = 10},
     cga::encode_sheet, cga::shown, cga::rgb},
}};

// The title pictures are loaded with the program's title extension.
inline std::string file_name(const Target& target, const Sheet& sheet) {
  return sheet.name() + (is_title_picture(sheet) ? target.program->title_extension
                                                 : target.program->sheet_extension);
}

}  // namespace artgen
