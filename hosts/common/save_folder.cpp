#include "hosts/common/save_folder.h"

namespace hosts {

std::optional<std::filesystem::path> user_save_folder(const char* xdg_data_home, const char* home) {
  // A relative data folder is to be ignored, as the base directories say.
  if (xdg_data_home != nullptr && std::filesystem::path(xdg_data_home).is_absolute()) {
    return std::filesystem::path(xdg_data_home) / kSaveFolderName;
  }
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share" / kSaveFolderName;
}

}  // namespace hosts
