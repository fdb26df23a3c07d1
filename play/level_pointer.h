// The competition's level pointer is stored as base + 2 x the entry number, the base being the
// level ladder's place in each program's data area. Saved games carry it, so each program keeps
// its own base.
#pragma once

#include <cstdint>

#include "display/program.h"

namespace play {

constexpr std::uint16_t level_pointer_base(display::ProgramId program) {
  return program == display::ProgramId::kEga ? 7092 : 6907;
}

}  // namespace play
