// Where a windowed run keeps its saved games when the player names no folder: the per-user data
// folder of the desktop's base directories, then a folder named for the game, shared by both
// programs since either reads the other's saves.
#pragma once

#include <filesystem>
#include <optional>

namespace hosts {

inline constexpr const char* kSaveFolderName = "swap-tiles";

// $XDG_DATA_HOME/swap-tiles, or ~/.local/share/swap-tiles when that is unset or not an absolute
// path; nothing when there is no home folder either.
std::optional<std::filesystem::path> user_save_folder(const char* xdg_data_home, const char* home);

// user_save_folder() of this process's environment.
std::optional<std::filesystem::path> environment_save_folder();

}  // namespace hosts
