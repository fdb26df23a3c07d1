// The competition's level pointer is stored as base + 2 x the entry number, the base being the
// level ladder's place in each program's data area (its description's level_pointer_base). Saved
// games carry it, so each program keeps its own base.
#pragma once

#include <cstdint>
#include <optional>

#include "display/program.h"
#include "display/programs.h"
#include "play/options.h"

namespace play {

// The ladder's entries are numbered 0 to 303.
inline constexpr int kLevelCount = 304;

constexpr std::uint16_t level_pointer_base(display::ProgramId program) {
  return display::program_description(program).level_pointer_base;
}

// This program's encoding of entry 0..303.
constexpr std::uint16_t level_pointer_of_entry(int entry, display::ProgramId program) {
  return static_cast<std::uint16_t>(level_pointer_base(program) + 2 * entry);
}

// The entry a stored pointer designates, read as the ladder does: (pointer - base) / 2 in
// unsigned 16-bit arithmetic. Only a pointer that level_entry_of_pointer accepts is a real entry.
constexpr int level_index(std::uint16_t pointer, std::uint16_t base) {
  return static_cast<std::uint16_t>(pointer - base) / 2;
}

// The entry a saved competition's pointer names, whichever of the programs saved it, or nothing
// when it names none. The two bases differ in parity, so no value names an entry in both
// encodings; the caller stores the entry back with level_pointer_of_entry, and a game saved by
// one program goes on at the same level in the other.
constexpr std::optional<int> level_entry_of_pointer(std::uint16_t pointer) {
  for (const display::ProgramDescription* program : display::kPrograms) {
    int offset = pointer - program->level_pointer_base;
    if (offset >= 0 && offset % 2 == 0 && offset / 2 < kLevelCount) return offset / 2;
  }
  return std::nullopt;
}

// The level pointer to keep from a loaded record with this options word. A training record's is
// read by nothing and loads as it stands (0 until a first competition, or a stale level); a
// competition's comes in this program's encoding. Nothing when a competition's names no entry:
// such a record must be refused.
constexpr std::optional<std::uint16_t> loaded_level_pointer(std::uint16_t options,
                                                            std::uint16_t pointer,
                                                            display::ProgramId program) {
  if ((options & kOptCompetition) == 0) return pointer;
  std::optional<int> entry = level_entry_of_pointer(pointer);
  if (!entry) return std::nullopt;
  return level_pointer_of_entry(*entry, program);
}

}  // namespace play
