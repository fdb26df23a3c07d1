// The window's icon: the desktop icon of the artwork generator, which the build writes beside
// the image files (and an install puts with them) as kWindowIconFile.
#pragma once

#include <SDL.h>

#include <string>

#include "hosts/common/host_files.h"

namespace hosts::sdl {

inline constexpr const char* kWindowIconFile = "swap-tiles.png";

// Gives the window that icon; a missing or unreadable file leaves the desktop's default icon,
// said with `verbose` only, since the game plays the same without it.
void set_window_icon(SDL_Window* window, HostFiles& files, bool verbose,
                     const std::string& program_name);

}  // namespace hosts::sdl
