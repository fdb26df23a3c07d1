// The window host is the player's host of the native programs.
#include <cstdio>
#include <stdexcept>

#include "hosts/entry.h"
#include "hosts/sdl/sdl_machine.h"

namespace hosts {

int run_player_host(const HostOptions& options, HostFiles& files, const PlayOn& play) {
  try {
    sdl::SdlMachine machine(options, files);
    return play(machine);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s: %s\n", options.program_name.c_str(), error.what());
    return 1;
  }
}

}  // namespace hosts
