// The check of a saved game before it replaces the game in progress. A file carries no
// signature, so a damaged or foreign file is only recognised by its values: it is accepted when
// every field the game will read holds a value the game itself could have written, and neither
// its board nor any board that undo goes back to has two equal neighbours. What the
// record leaves stale is not looked at: cells beyond the shape's count, the fields of an option
// that is off, entries beyond an undo point's count, slots that undo cannot reach.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "display/program.h"
#include "play/game_state.h"

namespace play {

// Why a record was refused; empty when it was accepted.
struct RecordCheck {
  std::string problem;
  bool accepted() const { return problem.empty(); }
};

RecordCheck check_record(std::span<const std::uint8_t> file, display::ProgramId program);

// Replaces `into` with the file's record when the check accepts it, with a competition's level
// pointer in this program's encoding; otherwise leaves `into` as it is.
RecordCheck load_record(GameState& into, std::span<const std::uint8_t> file,
                        display::ProgramId program);

}  // namespace play
