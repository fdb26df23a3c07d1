// The window host is the player's host of the native programs.
#include <cstdio>
#include <memory>
#include <stdexcept>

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
  return play(*machine);
}

}  // namespace hosts
