// The window and what it shows: the 320 x 200 frame scaled by the host into the 4:3 picture
// rectangle (FrameScaler: whole factors, then at most one smoothing pass), and handed to SDL at
// its final size, either straight into the software framebuffer or into a renderer's texture
// that is drawn without scaling. Only the part of the picture that changed is scaled and sent.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/frame_scaler.h"
#include "hosts/common/mouse_driver.h"
#include "hosts/common/view_geometry.h"
#include "hosts/sdl/present_path.h"

namespace hosts::sdl {

class Screen {
 public:
  static constexpr int kDefaultRefreshHz = 60;

  // The window is titled `title` (the program's name when that is empty); the program's name
  // starts what it says on stderr; `verbose`: each choice the host makes is said there in a line.
  // Throws std::runtime_error with SDL's message when no window can be made.
  Screen(const std::string& program_name, const std::string& title, int scale, bool fullscreen,
         bool verbose);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  SDL_Window* window() const { return window_; }
  void toggle_fullscreen();
  // The window changed size, moved to another display or lost its render targets: the next
  // present lays the picture out again and sends all of it. (A change of size that comes with no
  // event is seen there too, as each present measures the output.)
  void layout_changed() { layout_known_ = false; }
  // The renderer's device was reset: every texture is gone, the picture must be sent again.
  void textures_lost();
  // What the window showed is gone (it was uncovered, shown again or restored, and the display
  // keeps no copy): the next present sends all of the picture, not only what changed.
  void contents_lost() { send_all_ = true; }

  // The frame to show from the next present on.
  void set_frame(FramePixels pixels);
  void present();
  // Once a picture is on the screen: learns the OpenGL renderer, if that is still to be done, and
  // moves to the path it suits (which takes about as long as the whole start before it).
  void settle_present_path();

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

  void say(const std::string& line) const;
  void follow(const PresentChoice& choice);
  bool make_renderer();
  void drop_renderer();
  void present_to_framebuffer();
  void present_to_renderer();
  // The part of the picture to scale and send again (relative to it), everything after a change
  // of layout; what it names counts as sent.
  Rect region_to_scale();
  // Gives the texture back; the next layout makes one of the size it needs.
  void drop_texture();
  bool window_manager_frames_the_window() const;
  void set_fullscreen_by_hand(bool fullscreen);
  Size output_size();
  void update_layout();
  // Output pixels per window unit.
  Scale window_to_output() const;

  std::string program_name_;
  bool verbose_ = false;
  SDL_Window* window_ = nullptr;
  PresentPath path_ = PresentPath::kFramebuffer;
  bool ask_opengl_ = false;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Size texture_size_;
  Size max_texture_;
  // Pictures scaled in the framebuffer's own pixel format, or converted from this one.
  SDL_Surface* staging_ = nullptr;

  std::vector<std::uint32_t> frame_;
  // The frame's part changed since the last present, and whether all of it must be sent.
  Rect changed_;
  bool send_all_ = true;
  FrameScaler scaler_;

  bool layout_known_ = false;
  Size output_;
  Rect picture_;
  int refresh_hz_ = kDefaultRefreshHz;
  // Fullscreen made by hand (a borderless window over the display) and the window it replaced.
  bool fullscreen_by_hand_ = false;
  SDL_Rect windowed_{};
};

}  // namespace hosts::sdl
