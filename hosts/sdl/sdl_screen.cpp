#include "hosts/sdl/sdl_screen.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace hosts::sdl {
namespace {

std::runtime_error sdl_failure(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// The window never leaves the desktop's usable area; a requested scale that would is cut down,
// and the player is told.
int window_factor(const std::string& program_name, int scale) {
  SDL_Rect usable{};
  bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (scale <= 0)
    return known ? default_window_factor({usable.w, usable.h}) : kFallbackWindowFactor;
  int factor = known ? fitting_window_factor(scale, {usable.w, usable.h}) : scale;
  if (factor != scale) {
    std::fprintf(stderr,
                 "%s: --scale %d (%d x %d) does not fit the desktop (%d x %d free); "
                 "using --scale %d\n",
                 program_name.c_str(), scale, scale * kWindowStep.w, scale * kWindowStep.h,
                 usable.w, usable.h, factor);
  }
  return factor;
}

}  // namespace

Screen::Screen(const std::string& program_name, int scale, bool fullscreen) {
  int factor = window_factor(program_name, scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(program_name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             factor * kWindowStep.w, factor * kWindowStep.h, flags);
  if (window_ == nullptr) throw sdl_failure("cannot open a window");
  SDL_SetWindowMinimumSize(window_, kWindowStep.w, kWindowStep.h);

  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) {
    std::runtime_error error = sdl_failure("cannot draw into the window");
    SDL_DestroyWindow(window_);
    throw error;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    max_texture_ = {info.max_texture_width, info.max_texture_height};
  }
  targets_supported_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;

  if (!make_frame_texture()) {
    std::runtime_error error = sdl_failure("cannot make the screen texture");
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    throw error;
  }
  if (fullscreen) toggle_fullscreen();
}

Screen::~Screen() {
  if (upscaled_ != nullptr) SDL_DestroyTexture(upscaled_);
  if (frame_ != nullptr) SDL_DestroyTexture(frame_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void Screen::textures_lost() {
  if (upscaled_ != nullptr) SDL_DestroyTexture(upscaled_);
  upscaled_ = nullptr;
  SDL_DestroyTexture(frame_);
  make_frame_texture();
  layout_changed();
}

bool Screen::make_frame_texture() {
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                             machine::kScreenWidth, machine::kScreenHeight);
  if (frame_ == nullptr) return false;
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  std::vector<std::uint32_t> black(machine::kScreenWidth * machine::kScreenHeight);
  set_frame(std::span<const std::uint32_t, machine::kScreenWidth * machine::kScreenHeight>(
      black.data(), black.size()));
  return true;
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

void Screen::set_frame(
    std::span<const std::uint32_t, machine::kScreenWidth * machine::kScreenHeight> pixels) {
  if (frame_ == nullptr) return;
  // 0x00RRGGBB is exactly the layout of RGB888.
  SDL_UpdateTexture(frame_, nullptr, pixels.data(),
                    machine::kScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
}

void Screen::present() {
  if (frame_ == nullptr) return;
  update_layout();
  if (upscaled_ != nullptr) {
    SDL_SetRenderTarget(renderer_, upscaled_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect target{picture_.x, picture_.y, picture_.w, picture_.h};
  SDL_RenderCopy(renderer_, upscaled_ != nullptr ? upscaled_ : frame_, nullptr, &target);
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

void Screen::update_layout() {
  Size output;
  if (SDL_GetRendererOutputSize(renderer_, &output.w, &output.h) != 0) {
    SDL_GetWindowSize(window_, &output.w, &output.h);
  }
  // Without a window manager a switch to fullscreen and back may come without a size event,
  // so the output is measured every time.
  if (layout_known_ && output == output_) return;
  layout_known_ = true;

  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  refresh_hz_ =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
          ? mode.refresh_rate
          : kDefaultRefreshHz;

  output_ = output;
  picture_ = picture_rect(output_);
  if (!targets_supported_) return;

  Size factors = whole_scale_factors(picture_, max_texture_);
  if (factors == factors_ && upscaled_ != nullptr) return;
  if (upscaled_ != nullptr) SDL_DestroyTexture(upscaled_);
  factors_ = factors;
  upscaled_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                        machine::kScreenWidth * factors.w, machine::kScreenHeight * factors.h);
  // Without the intermediate texture the frame is still drawn, only less evenly.
  if (upscaled_ != nullptr) SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
}

}  // namespace hosts::sdl
