#include "hosts/sdl/sdl_screen.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace hosts::sdl {
namespace {

std::runtime_error sdl_failure(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

Rect united(Rect a, Rect b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  int left = std::min(a.x, b.x);
  int top = std::min(a.y, b.y);
  int right = std::max(a.x + a.w, b.x + b.w);
  int bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}

bool is_empty(Rect rect) {
  return rect.w <= 0 || rect.h <= 0;
}

// 0x00RRGGBB in 32 bits with no alpha: the frame's own layout.
bool holds_frame_pixels(const SDL_Surface& surface) {
  return surface.format->format == SDL_PIXELFORMAT_RGB888;
}

// The renderer of an OpenGL context on a hidden window; nullopt when none can be made.
std::optional<std::string> opengl_renderer_name() {
  SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (probe == nullptr) return std::nullopt;
  std::optional<std::string> name;
  SDL_GLContext context = SDL_GL_CreateContext(probe);
  if (context != nullptr) {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = get_string != nullptr ? get_string(GL_RENDERER) : nullptr;
    if (text != nullptr) name = reinterpret_cast<const char*>(text);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

}  // namespace

Screen::Screen(const std::string& program_name, const std::string& title, int scale,
               bool fullscreen, bool verbose)
    : program_name_(program_name), verbose_(verbose), frame_(kFramePixels, 0) {
  SDL_Rect usable{};
  bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  int factor = scale;
  if (scale <= 0) {
    factor = known ? default_window_factor({usable.w, usable.h}) : kFallbackWindowFactor;
    say("window " + std::to_string(factor * kWindowStep.w) + " x " +
        std::to_string(factor * kWindowStep.h) + " (--scale " + std::to_string(factor) +
        (known ? ", the largest that leaves room on the desktop)"
               : ", the desktop's size unknown)"));
  } else if (int fitting = known ? fitting_window_factor(scale, {usable.w, usable.h}) : scale;
             fitting != scale) {
    // The window never leaves the desktop's usable area; a requested scale that would is cut
    // down, and the player is told.
    factor = fitting;
    std::fprintf(stderr,
                 "%s: --scale %d (%d x %d) does not fit the desktop (%d x %d free); "
                 "using --scale %d\n",
                 program_name.c_str(), scale, scale * kWindowStep.w, scale * kWindowStep.h,
                 usable.w, usable.h, factor);
  }

  PresentChoice first = first_present_path(
      {environment("SDL_RENDER_DRIVER"), environment("SDL_FRAMEBUFFER_ACCELERATION")});
  // The framebuffer is the window's own pixels, unless SDL_FRAMEBUFFER_ACCELERATION says
  // otherwise (the environment wins over this).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(title.empty() ? program_name.c_str() : title.c_str(),
                             SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, factor * kWindowStep.w,
                             factor * kWindowStep.h, flags);
  if (window_ == nullptr) throw sdl_failure("cannot open a window");
  SDL_SetWindowMinimumSize(window_, kWindowStep.w, kWindowStep.h);

  follow(first);
  bool can_draw = path_ == PresentPath::kRenderer || SDL_GetWindowSurface(window_) != nullptr;
  if (!can_draw) {
    say(std::string("SDL's framebuffer failed (") + SDL_GetError() +
        "): presenting through SDL's renderer");
    can_draw = make_renderer();
  }
  if (!can_draw) {
    std::runtime_error error = sdl_failure("cannot draw into the window");
    SDL_DestroyWindow(window_);
    throw error;
  }
  if (fullscreen) toggle_fullscreen();
}

Screen::~Screen() {
  drop_renderer();
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
  SDL_DestroyWindow(window_);
}

void Screen::say(const std::string& line) const {
  if (verbose_) std::fprintf(stderr, "%s: %s\n", program_name_.c_str(), line.c_str());
}

void Screen::follow(const PresentChoice& choice) {
  say(choice.reason);
  ask_opengl_ = choice.ask_opengl;
  path_ = choice.path;
  if (path_ == PresentPath::kRenderer && renderer_ == nullptr && !make_renderer()) {
    say(std::string("no renderer (") + SDL_GetError() + "): presenting through SDL's framebuffer");
    path_ = PresentPath::kFramebuffer;
  }
  layout_changed();
}

bool Screen::make_renderer() {
  // Making a renderer may give the window another visual, and its framebuffer goes.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return false;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    max_texture_ = {info.max_texture_width, info.max_texture_height};
    say(std::string("SDL's renderer is ") + info.name);
  }
  path_ = PresentPath::kRenderer;
  layout_changed();
  return true;
}

void Screen::drop_texture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  texture_size_ = {};
}

void Screen::drop_renderer() {
  drop_texture();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void Screen::textures_lost() {
  // The texture's memory is gone with the device; the handle still has to be given back.
  drop_texture();
  layout_changed();
}

// On X11 without a window manager, SDL's fullscreen asks a manager that is not there: the
// window keeps its size while SDL takes it for the display's, and the picture comes out
// cropped. There the window is made to cover the display by hand. A managed window has a frame.
bool Screen::window_manager_frames_the_window() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) != "x11") return true;
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return true;
  return top != 0 || left != 0 || bottom != 0 || right != 0;
}

void Screen::toggle_fullscreen() {
  if (fullscreen_by_hand_) {
    set_fullscreen_by_hand(false);
  } else if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_SetWindowFullscreen(window_, 0);
  } else if (window_manager_frames_the_window()) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    set_fullscreen_by_hand(true);
  }
  layout_changed();
}

void Screen::set_fullscreen_by_hand(bool fullscreen) {
  if (fullscreen) {
    SDL_Rect display{};
    int index = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayBounds(index >= 0 ? index : 0, &display) != 0) return;
    fullscreen_by_hand_ = true;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
  } else {
    fullscreen_by_hand_ = false;
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    SDL_SetWindowBordered(window_, SDL_TRUE);
  }
}

void Screen::set_frame(FramePixels pixels) {
  changed_ = united(changed_, changed_rect(FramePixels(frame_.data(), kFramePixels), pixels));
  std::copy(pixels.begin(), pixels.end(), frame_.begin());
}

void Screen::present() {
  if (path_ == PresentPath::kRenderer) {
    present_to_renderer();
  } else {
    present_to_framebuffer();
  }
}

void Screen::settle_present_path() {
  if (!ask_opengl_) return;
  PresentChoice choice = present_path_for(opengl_renderer_name());
  if (choice.path == path_) {
    say(choice.reason);
    ask_opengl_ = false;
    return;
  }
  follow(choice);
  // The window may have been made again for the renderer: it shows nothing yet.
  if (path_ == PresentPath::kRenderer) present_to_renderer();
}

Rect Screen::region_to_scale() {
  Rect region =
      send_all_ ? Rect{0, 0, scaler_.output().w, scaler_.output().h} : scaler_.output_of(changed_);
  changed_ = {};
  send_all_ = false;
  return region;
}

void Screen::present_to_framebuffer() {
  update_layout();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    say(std::string("SDL's framebuffer failed (") + SDL_GetError() +
        "): presenting through SDL's renderer");
    if (make_renderer()) present_to_renderer();
    return;
  }
  bool all = send_all_;
  Rect region = region_to_scale();
  if (all) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (!is_empty(region)) {
    SDL_Rect target{picture_.x + region.x, picture_.y + region.y, region.w, region.h};
    if (holds_frame_pixels(*surface)) {
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      auto* row = static_cast<std::uint8_t*>(surface->pixels) +
                  static_cast<std::ptrdiff_t>(target.y) * surface->pitch;
      scaler_.scale(FramePixels(frame_.data(), kFramePixels), region,
                    reinterpret_cast<std::uint32_t*>(row) + target.x,
                    surface->pitch / static_cast<int>(sizeof(std::uint32_t)));
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    } else {
      // Another pixel format: scaled in the frame's, then converted without scaling.
      if (staging_ == nullptr || staging_->w != picture_.w || staging_->h != picture_.h) {
        if (staging_ != nullptr) SDL_FreeSurface(staging_);
        staging_ =
            SDL_CreateRGBSurfaceWithFormat(0, picture_.w, picture_.h, 32, SDL_PIXELFORMAT_RGB888);
      }
      if (staging_ != nullptr) {
        auto* row = static_cast<std::uint8_t*>(staging_->pixels) +
                    static_cast<std::ptrdiff_t>(region.y) * staging_->pitch;
        scaler_.scale(FramePixels(frame_.data(), kFramePixels), region,
                      reinterpret_cast<std::uint32_t*>(row) + region.x,
                      staging_->pitch / static_cast<int>(sizeof(std::uint32_t)));
        SDL_Rect source{region.x, region.y, region.w, region.h};
        SDL_Rect into = target;
        SDL_BlitSurface(staging_, &source, surface, &into);
      }
    }
    if (!all) {
      SDL_UpdateWindowSurfaceRects(window_, &target, 1);
      return;
    }
  }
  SDL_UpdateWindowSurface(window_);
}

void Screen::present_to_renderer() {
  update_layout();
  if (texture_ == nullptr) return;
  Rect region = region_to_scale();
  if (!is_empty(region)) {
    SDL_Rect locked{region.x, region.y, region.w, region.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &locked, &pixels, &pitch) == 0) {
      scaler_.scale(FramePixels(frame_.data(), kFramePixels), region,
                    static_cast<std::uint32_t*>(pixels),
                    pitch / static_cast<int>(sizeof(std::uint32_t)));
      SDL_UnlockTexture(texture_);
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect target{picture_.x, picture_.y, picture_.w, picture_.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

HalfPixel Screen::half_pixel_at_window_point(WindowPoint point) {
  update_layout();
  Scale to_output = window_to_output();
  return half_pixel_at(point.x * to_output.x, point.y * to_output.y, picture_);
}

WindowPoint Screen::window_point_at_half_pixel(HalfPixel position) {
  update_layout();
  Scale to_output = window_to_output();
  OutputPoint point = output_point_at(position, picture_);
  return {static_cast<int>(std::floor(point.x / to_output.x)),
          static_cast<int>(std::floor(point.y / to_output.y))};
}

Screen::Scale Screen::window_to_output() const {
  int window_w = 0;
  int window_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  // On a high-density display the window is measured in points, the output in pixels.
  return {window_w > 0 && output_.w > 0 ? static_cast<double>(output_.w) / window_w : 1.0,
          window_h > 0 && output_.h > 0 ? static_cast<double>(output_.h) / window_h : 1.0};
}

int Screen::refresh_hz() {
  update_layout();
  return refresh_hz_;
}

Size Screen::output_size() {
  Size output;
  // SDL's framebuffer is as large as the window.
  if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &output.w, &output.h) != 0) {
    SDL_GetWindowSize(window_, &output.w, &output.h);
  }
  return output;
}

void Screen::update_layout() {
  Size output = output_size();
  // Without a window manager a switch to fullscreen and back may come without a size event,
  // so the output is measured every time.
  if (layout_known_ && output == output_) return;
  layout_known_ = true;
  send_all_ = true;

  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  refresh_hz_ =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
          ? mode.refresh_rate
          : kDefaultRefreshHz;

  output_ = output;
  picture_ = picture_rect(output_);
  Size scaled{picture_.w, picture_.h};
  if (path_ == PresentPath::kRenderer) {
    // A picture beyond the renderer's largest texture is stretched the rest of the way by it.
    if (max_texture_.w > 0) scaled.w = std::min(scaled.w, max_texture_.w);
    if (max_texture_.h > 0) scaled.h = std::min(scaled.h, max_texture_.h);
    if (texture_ == nullptr || !(texture_size_ == scaled)) {
      drop_texture();
      if (scaled.w > 0 && scaled.h > 0) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     scaled.w, scaled.h);
      }
      if (texture_ != nullptr) {
        texture_size_ = scaled;
        bool whole = scaled.w == picture_.w && scaled.h == picture_.h;
        SDL_SetTextureScaleMode(texture_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      }
    }
  }
  scaler_.set_output(scaled);
}

}  // namespace hosts::sdl
