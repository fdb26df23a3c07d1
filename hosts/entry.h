// The start of both programs: command line, host, display back-end, game.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "display/backend.h"
#include "display/program.h"
#include "hosts/common/host_files.h"
#include "hosts/common/options.h"
#include "machine/machine.h"

namespace hosts {

using BackendFactory = std::function<std::unique_ptr<display::Backend>(machine::Machine&)>;

// `program` is what `make_backend` makes: its description, for the command line's help.
int run_program(int argc, const char* const* argv, const display::ProgramDescription& program,
                const BackendFactory& make_backend);

// Runs the game on a machine and returns its exit status.
using PlayOn = std::function<int(machine::Machine&)>;

// The host that plays in front of the player when no script is given: the window (hosts/sdl) or
// the web page (hosts/web). Each program links the one library that defines it.
int run_player_host(const HostOptions& options, HostFiles& files, const PlayOn& play);

// Where that host keeps the player's saves by default: the per-user data folder of the system
// (save_folder.h on Linux, the application data folder on Windows); nothing when there is none.
std::optional<std::filesystem::path> player_save_folder();

}  // namespace hosts
