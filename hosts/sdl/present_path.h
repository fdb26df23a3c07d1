// How the window host hands its pictures to the display: straight into SDL's software
// framebuffer (the window's own pixels, sent to the display as they are), or through an SDL
// renderer's texture. An OpenGL that is only a software rasteriser costs more than it saves, so
// the framebuffer is used there and wherever OpenGL is missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hosts::sdl {

enum class PresentPath { kFramebuffer, kRenderer };

struct PresentChoice {
  PresentPath path = PresentPath::kFramebuffer;
  // The OpenGL renderer is still to be learnt (after the first picture, as making a context
  // costs more than the whole start).
  bool ask_opengl = false;
  // What the host says about it with --verbose.
  std::string reason;
};

// The player's own settings of SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION (empty:
// not set), which are followed as they stand.
struct PresentSettings {
  std::string render_driver;
  std::string framebuffer_acceleration;
};

// The path of the first picture.
PresentChoice first_present_path(const PresentSettings& settings);
// The path once the OpenGL renderer's name is known (nullopt: no OpenGL context could be made).
PresentChoice present_path_for(const std::optional<std::string>& opengl_renderer);

// llvmpipe, softpipe, swrast and the other renderers that draw with the processor.
bool is_software_rasteriser(std::string_view opengl_renderer);

}  // namespace hosts::sdl
