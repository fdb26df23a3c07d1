#include "hosts/entry.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "hosts/common/console.h"
#include "hosts/common/host_files.h"
#include "hosts/common/options.h"
#include "hosts/common/output_files.h"
#include "hosts/common/prefixed_lines.h"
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
    tell_player(stderr, options.messages_in_boxes, options.program_name,
                options.program_name + ": cannot write " + path.string() + "\n");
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
  bool messages_in_boxes = release_unshared_console();
  ParsedOptions parsed = parse_options(argc, argv, player_save_folder);
  parsed.options.version = GAME_VERSION;
  parsed.options.messages_in_boxes = messages_in_boxes;
  parsed.options.window_title = program.window_title;
  parsed.options.window_class = program.desktop_id;
  const HostOptions& options = parsed.options;
  const std::string& name = options.program_name;
  if (!parsed.error.empty()) {
    tell_player(stderr, messages_in_boxes, name,
                refusal_text(name, program.reads_colour_switch, parsed.error));
    return 2;
  }
  if (options.show_help) {
    tell_player(stdout, messages_in_boxes, name, usage_text(name, program.reads_colour_switch));
    return 0;
  }
  if (options.show_version) {
    tell_player(stdout, messages_in_boxes, name, name + " " + GAME_VERSION + "\n");
    return 0;
  }

  HostFiles files(options.artwork_folders, options.save_folder,
                  options.save_folder_made_on_first_save ? SaveFolderUse::kCreateOnFirstSave
                                                         : SaveFolderUse::kMustExist);
  if (options.script) {
    // What the script host says while it runs names the program, as the window host's lines do.
    PrefixedLines messages(std::cerr, options.program_name + ": ");
    std::string error;
    std::unique_ptr<script::ScriptMachine> machine =
        script::make_script_machine(options, files, messages, error);
    if (!machine) {
      tell_player(stderr, messages_in_boxes, name, error + "\n");
      return 2;
    }
    int status = play(*machine, make_backend, options);
    // Its own end-of-run messages come whatever the game and the final outputs did.
    int script_status = machine->exit_status();
    return status != 0 ? status : script_status;
  }
  return run_player_host(options, files, [&](machine::Machine& machine) {
    return play(machine, make_backend, options);
  });
}

}  // namespace hosts
