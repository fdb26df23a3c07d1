#include "hosts/entry.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "hosts/common/host_files.h"
#include "hosts/common/options.h"
#include "hosts/script/script_machine.h"
#include "shell/game_data.h"
#include "shell/game_main.h"

#ifndef GAME_VERSION
#define GAME_VERSION "unknown"
#endif

namespace hosts {
namespace {

int play(machine::Machine& machine, const BackendFactory& make_backend, char first_character) {
  std::unique_ptr<display::Backend> backend = make_backend(machine);
  auto game = std::make_unique<shell::GameData>(machine, *backend);
  try {
    return shell::game_main(*game, first_character);
  } catch (const machine::QuitRequested&) {
    return 0;
  }
}

}  // namespace

int run_program(int argc, const char* const* argv, const display::ProgramDescription& program,
                const BackendFactory& make_backend) {
  ParsedOptions parsed = parse_options(argc, argv);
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
    int status = play(*machine, make_backend, options.first_argument_character);
    return status != 0 ? status : machine->exit_status();
  }
  return run_player_host(options, files, [&](machine::Machine& machine) {
    return play(machine, make_backend, options.first_argument_character);
  });
}

}  // namespace hosts
