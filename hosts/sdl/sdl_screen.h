// The window and its renderer: the 320 x 200 frame scaled up by whole factors with
// nearest-neighbour sampling into an intermediate texture, then smoothed down into the 4:3
// picture rectangle, so pixels stay sharp at any window size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>

#include "hosts/sdl/mouse_tracker.h"
#include "hosts/sdl/view_geometry.h"
#include "machine/machine.h"

namespace hosts::sdl {

class Screen {
 public:
  static constexpr int kDefaultRefreshHz = 60;

  // The window is titled with the program's name, which also starts what it says on stderr.
  // Throws std::runtime_error with SDL's message when no window can be made.
  Screen(const std::string& program_name, int scale, bool fullscreen);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  SDL_Window* window() const { return window_; }
  void toggle_fullscreen();
  // The window was moved to another display or lost its render targets. (A change of size is
  // seen at the next present without being told.)
  void layout_changed() { layout_known_ = false; }
  // The renderer's device was reset: every texture is gone, the frame must be set again.
  void textures_lost();

  void set_frame(
      std::span<const std::uint32_t, machine::kScreenWidth * machine::kScreenHeight> pixels);
  void present();

  // A mouse position in window coordinates as the game's half-pixel position.
  HalfPixel half_pixel_at_window_point(WindowPoint point);
  // The point of the window over the middle of that half pixel.
  WindowPoint window_point_at_half_pixel(HalfPixel position);
  int refresh_hz();

 private:
  struct Scale {
    double x = 1;
    double y = 1;
  };

  bool make_frame_texture();
  bool window_manager_frames_the_window() const;
  void set_fullscreen_by_hand(bool fullscreen);
  void update_layout();
  // Output pixels per window unit.
  Scale window_to_output() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  SDL_Texture* upscaled_ = nullptr;
  Size max_texture_;
  bool targets_supported_ = false;
  bool layout_known_ = false;
  Size output_;
  Rect picture_;
  Size factors_;
  int refresh_hz_ = kDefaultRefreshHz;
  // Fullscreen made by hand (a borderless window over the display) and the window it replaced.
  bool fullscreen_by_hand_ = false;
  SDL_Rect windowed_{};
};

}  // namespace hosts::sdl
