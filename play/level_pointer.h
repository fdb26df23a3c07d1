// The competition's level pointer is stored as base + 2 x the entry number, the base being the
// level ladder's place in each program's data area. Saved games carry it, so each program keeps
// its own base.
#pragma once

#include <cstdint>
#include <optional>

#include "display/program.h"

namespace play {

// Entries 0 to 303 of the level ladder.
inline constexpr int kLevelEntries = 304;

constexpr std::uint16_t level_pointer_base(display::ProgramId program) {
  return program == display::ProgramId::kEga ? 7092 : 6907;
}

// A stored level pointer as this program stores it, when it names an entry of the ladder in
// either program's encoding; nothing when it names none. The two bases differ in parity, so a
// value names at most one entry, and a competition saved by one program goes on at the same
// level in the other.
constexpr std::optional<std::uint16_t> level_pointer_in_this_program(std::uint16_t stored,
                                                                     display::ProgramId program) {
  for (display::ProgramId saved_by : {display::ProgramId::kEga, display::ProgramId::kCga}) {
    int from_base = stored - level_pointer_base(saved_by);
    if (from_base >= 0 && from_base % 2 == 0 && from_base / 2 < kLevelEntries) {
      return static_cast<std::uint16_t>(level_pointer_base(program) + from_base);
    }
  }
  return std::nullopt;
}

}  // namespace play
