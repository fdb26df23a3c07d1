// The window host is the player's host of the native programs.
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "hosts/common/script_recorder.h"
#include "hosts/common/sound_log.h"
#include "hosts/entry.h"
#include "hosts/sdl/sdl_machine.h"

namespace hosts {

int run_player_host(const HostOptions& options, HostFiles& files, const PlayOn& play) {
  std::unique_ptr<sdl::SdlMachine> machine;
  try {
    machine = std::make_unique<sdl::SdlMachine>(options, files);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s: %s; --script FILE runs the game without a window\n",
                 options.program_name.c_str(), error.what());
    return 1;
  }
  if (options.sound_log) {
    std::unique_ptr<SoundLog> log = SoundLog::open(*options.sound_log);
    if (!log) {
      std::fprintf(stderr, "%s: cannot write the sound log %s\n", options.program_name.c_str(),
                   options.sound_log->c_str());
      return 2;
    }
    machine->log_sound_to(std::move(log));
  }
  if (options.record_script) {
    // The window host always has its mouse.
    std::unique_ptr<ScriptRecorder> recorder = ScriptRecorder::open(
        *options.record_script,
        {options.program_name, options.version, recorded_start_time(machine->start_tick()), true});
    if (!recorder) {
      std::fprintf(stderr, "%s: cannot write the recording %s\n", options.program_name.c_str(),
                   options.record_script->c_str());
      return 2;
    }
    machine->record_to(std::move(recorder));
  }
  int status = play(*machine);
  if (!machine->finish_outputs() && status == 0) status = 1;
  return status;
}

}  // namespace hosts
