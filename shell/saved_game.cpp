#include "shell/saved_game.h"

#include <array>

#include "play/record_check.h"

namespace shell {

bool read_saved_game(services::Files& files, play::GameState& game, display::ProgramId program) {
  std::array<std::uint8_t, play::kRecordSize> file{};
  services::LoadResult read = files.read_file(machine::FileArea::kSaves, file, true);
  if (!read.ok() || read.bytes != file.size()) return false;
  return play::load_record(game, file, program).accepted();
}

}  // namespace shell
