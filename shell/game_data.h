// The game's data area: the game state record first, then the sheets, the services and the
// shell's own variables. The entry owns exactly one.
#pragma once

#include <array>
#include <cstdint>

#include "display/backend.h"
#include "display/sheet.h"
#include "machine/machine.h"
#include "play/game_state.h"
#include "play/play.h"
#include "play/sound_option.h"
#include "services/services.h"
#include "services/widgets.h"
#include "shell/disk_errors.h"
#include "shell/file_dialog.h"
#include "shell/inspect.h"

namespace shell {

// Which menu screen is up.
enum class MenuScreen { kMain = 0, kSettings = 1, kColours = 2 };

struct ShellState {
  int selected_shape = 0;
  MenuScreen menu_screen = MenuScreen::kMain;
};

struct GameData {
  GameData(machine::Machine& machine, display::Backend& backend);
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;
  ~GameData();

  machine::Machine& machine;
  display::Backend& display;
  play::GameState state;
  play::SoundOption sound_option{state};
  display::Sheets sheets;
  services::Services services;
  ShellState shell;
  FileDialogState dialog;
  DiskErrorMessages disk_errors{services};
  // The handler installed before the game's, put back when the game ends.
  machine::CriticalErrorHandler* saved_critical_error_handler = nullptr;
  play::PlayShared shared;
  GameInspector inspector;
};

}  // namespace shell
