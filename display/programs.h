// Every program's description, one row per program: what names, loads or encodes for any of the
// programs without drawing reads this list (the level pointer, the harness, the tests). The
// makers of their drawing back-ends are in display/program_backends.h.
#pragma once

#include <array>
#include <stdexcept>

#include "display/cga/game_cga.h"
#include "display/ega/game_ega.h"
#include "display/program.h"

namespace display {

inline constexpr std::array<const ProgramDescription*, 2> kPrograms{{
    &ega::kGameEga,
    &cga::kGameCga,
}};

// The description of the program with this id; every id has a row in kPrograms.
constexpr const ProgramDescription& program_description(ProgramId id) {
  for (const ProgramDescription* program : kPrograms) {
    if (program->id == id) return *program;
  }
  throw std::invalid_argument("a program id with no description");
}

}  // namespace display
