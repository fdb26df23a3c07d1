// The script host's build for node has no player's host: it runs scripts only.
#include <cstdio>

#include "hosts/common/save_folder.h"
#include "hosts/entry.h"

namespace hosts {

std::optional<std::filesystem::path> player_save_folder() {
  return environment_save_folder();
}

int run_player_host(const HostOptions& options, HostFiles&, const PlayOn&) {
  std::fprintf(stderr, "%s: this build runs scripts only: give --script FILE\n",
               options.program_name.c_str());
  return 2;
}

}  // namespace hosts
