// The web page is the player's host of the browser build.
#include "hosts/common/save_folder.h"
#include "hosts/entry.h"
#include "hosts/web/web_machine.h"

namespace hosts {

std::optional<std::filesystem::path> player_save_folder() {
  return environment_save_folder();
}

int run_player_host(const HostOptions& options, HostFiles& files, const PlayOn& play) {
  web::WebMachine machine(options, files);
  int status = play(machine);
  machine.game_ended(status);
  return status;
}

}  // namespace hosts
