#include "hosts/entry.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "hosts/common/host_files.h"
#include "hosts/common/options.h"
#include "hosts/common/output_files.h"
#include "hosts/script/script_machine.h"
#include "shell/game_data.h"
#include "shell/game_main.h"

#ifndef GAME_VERSION
#define GAME_VERSION "unknown"
#endif

namespace hosts {
namespace {

// The outputs asked for at the end, written while the game still exists; false when one could
// not be written (said on standard error).
bool write_final_outputs(const HostOptions& options, const display::Backend& screen,
                         const machine::Inspector& inspector) {
  bool written = true;
  auto check = [&](bool ok, const std::filesystem::path& path) {
    if (ok) return;
    std::fprintf(stderr, "%s: cannot write %s\n", options.program_name.c_str(),
                 path.string().c_str());
    written = false;
  };
  if (options.final_screenshot) {
    check(write_screenshot(options.final_screenshot->string(), screen), *options.final_screenshot);
  }
  if (options.final_record) {
    check(write_record(options.final_record->string(), inspector), *options.final_record);
  }
  return written;
}

int play(machine::Machine& machine, const BackendFactory& make_backend,
         const HostOptions& options) {
  std::unique_ptr<display::Backend> backend = make_backend(machine);
  auto game = std::make_unique<shell::GameData>(machine, *backend);
  int status = 0;
  try {
    status = shell::game_main(*game, options.first_argument_character);
  } catch (const machine::QuitRequested&) {
    status = 0;
  }
  if (!write_final_outputs(options, *backend, game->inspector) && status == 0) status = 1;
  return status;
}

}  // namespace

int run_program(int argc, const char* const* argv, const display::ProgramDescription& program,
                const BackendFactory& make_backend) {
  ParsedOptions parsed = parse_options(argc, argv, player_save_folder);
  parsed.options.version = GAME_VERSION;
  const HostOptions& options = parsed.options;
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", options.program_name.c_str(), parsed.error.c_str(),
                 usage_text(options.program_name, program.reads_colour_switch).c_str());
    return 2;
  }
  if (options.show_help) {
    std::fputs(usage_text(options.program_name, program.reads_colour_switch).c_str(), stdout);
    return 0;
  }
  if (options.show_version) {
    std::printf("%s %s\n", options.program_name.c_str(), GAME_VERSION);
    return 0;
  }

  HostFiles files(options.artwork_folders, options.save_folder,
                  options.save_folder_made_on_first_save ? SaveFolderUse::kCreateOnFirstSave
                                                         : SaveFolderUse::kMustExist);
  if (options.script) {
    std::string error;
    std::unique_ptr<script::ScriptMachine> machine =
        script::make_script_machine(options, files, error);
    if (!machine) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    int status = play(*machine, make_backend, options);
    return status != 0 ? status : machine->exit_status();
  }
  return run_player_host(options, files, [&](machine::Machine& machine) {
    return play(machine, make_backend, options);
  });
}

}  // namespace hosts
