#include "hosts/sdl/present_path.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace hosts::sdl {
namespace {

std::string lower_case(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

bool is_software_rasteriser(std::string_view opengl_renderer) {
  static constexpr std::array<std::string_view, 8> kSoftware = {"llvmpipe",
                                                                "softpipe",
                                                                "swrast",
                                                                "software rasterizer",
                                                                "swiftshader",
                                                                "gdi generic",
                                                                "apple software renderer",
                                                                "microsoft basic render"};
  std::string name = lower_case(opengl_renderer);
  return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view software) {
    return name.find(software) != std::string::npos;
  });
}

PresentChoice first_present_path(const PresentSettings& settings) {
  if (!settings.render_driver.empty()) {
    return {PresentPath::kRenderer, false,
            "presenting through SDL's " + settings.render_driver +
                " renderer, as SDL_RENDER_DRIVER says"};
  }
  if (!settings.framebuffer_acceleration.empty()) {
    return {PresentPath::kFramebuffer, false,
            "presenting through SDL's framebuffer, SDL_FRAMEBUFFER_ACCELERATION=" +
                settings.framebuffer_acceleration};
  }
  return {PresentPath::kFramebuffer, true,
          "presenting the first picture through SDL's software framebuffer"};
}

PresentChoice present_path_for(const std::optional<std::string>& opengl_renderer) {
  if (!opengl_renderer) {
    return {PresentPath::kFramebuffer, false,
            "no OpenGL: presenting through SDL's software framebuffer"};
  }
  if (is_software_rasteriser(*opengl_renderer)) {
    return {PresentPath::kFramebuffer, false,
            "OpenGL is " + *opengl_renderer +
                ", a software rasteriser: presenting through SDL's software framebuffer"};
  }
  return {PresentPath::kRenderer, false,
          "OpenGL is " + *opengl_renderer + ": presenting through an accelerated SDL renderer"};
}

}  // namespace hosts::sdl
