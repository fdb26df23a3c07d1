#include "hosts/common/save_folder.h"

#include <cstdlib>

namespace hosts {

std::optional<std::filesystem::path> user_save_folder(const char* xdg_data_home, const char* home) {
  // A relative data folder is to be ignored, as the base directories say.
  if (xdg_data_home != nullptr && std::filesystem::path(xdg_data_home).is_absolute()) {
    return std::filesystem::path(xdg_data_home) / kSaveFolderName;
  }
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share" / kSaveFolderName;
}

std::optional<std::filesystem::path> environment_save_folder() {
  return user_save_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace hosts
