// The programs the artwork is generated for. Each target turns a sheet drawn in colour roles into
// the file its program loads; a program with other colours or another file format is another
// entry, with its own encoder.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "display/ega/game_ega.h"
#include "display/program.h"
#include "tools/artgen/ega_target.h"
#include "tools/artgen/sheet.h"

namespace artgen {

struct Target {
  const display::ProgramDescription* program;  // its name and the extension of its sheets
  std::vector<std::uint8_t> (*encode)(const Sheet& sheet);
};

inline constexpr std::array<Target, 1> kTargets{{{&display::ega::kGameEga, ega::encode_sheet}}};

}  // namespace artgen
