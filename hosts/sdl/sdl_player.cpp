// The window host is the player's host of the native programs.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "hosts/common/console.h"
#include "hosts/common/run_recording.h"
#include "hosts/common/save_folder.h"
#include "hosts/common/script_recorder.h"
#include "hosts/entry.h"
#include "hosts/sdl/sdl_machine.h"

namespace hosts {

std::optional<std::filesystem::path> player_save_folder() {
#ifdef _WIN32
  // %APPDATA%\swap-tiles\, made by SDL when missing; the organisation level is left out.
  char* folder = SDL_GetPrefPath("", kSaveFolderName);
  if (folder == nullptr) return std::nullopt;
  std::filesystem::path path(reinterpret_cast<const char8_t*>(folder));
  SDL_free(folder);
  return path.has_filename() ? path : path.parent_path();
#else
  return environment_save_folder();
#endif
}

int run_player_host(const HostOptions& options, HostFiles& files, const PlayOn& play) {
  std::unique_ptr<sdl::SdlMachine> machine;
  try {
    machine = std::make_unique<sdl::SdlMachine>(options, files);
  } catch (const std::runtime_error& error) {
    tell_player(stderr, options.messages_in_boxes, options.program_name,
                options.program_name + ": " + error.what() +
                    "; --script FILE runs the game without a window\n");
    return 1;
  }
  std::string error;
  std::unique_ptr<std::ostream> sound_log;
  if (!open_sound_log(options, sound_log, error)) {
    tell_player(stderr, options.messages_in_boxes, options.program_name, error + "\n");
    return 2;
  }
  machine->log_sound_to(std::move(sound_log));
  std::unique_ptr<ScriptRecorder> recorder;
  // The window host always has its mouse.
  if (!open_recording(options, machine->start_tick(), true, recorder, error)) {
    tell_player(stderr, options.messages_in_boxes, options.program_name, error + "\n");
    return 2;
  }
  machine->record_to(std::move(recorder));
  int status = play(*machine);
  if (!machine->finish_outputs() && status == 0) status = 1;
  return status;
}

}  // namespace hosts
