#include "hosts/sdl/sdl_machine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "hosts/common/bios_clock.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/sdl_screen.h"

namespace hosts::sdl {

// SDL's lifetime: video and events for as long as the machine exists.
class SdlSession {
 public:
  SdlSession() {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // A puzzle waiting for its player should not keep the display awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

namespace {

constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;

std::uint16_t button_bit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

SdlMachine::SdlMachine(const HostOptions& options, HostFiles& files)
    : HostMachine(files, [this](const SpeakerEvent& event) { audio_->apply(event); }),
      program_name_(options.program_name),
      session_(std::make_unique<SdlSession>()),
      clock_(first_tick_at_or_after(local_time_of_day()) * machine::kPitClocksPerTick,
             SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency()),
      counter_frequency_(std::max<std::uint64_t>(SDL_GetPerformanceFrequency(), 1)),
      screen_(std::make_unique<Screen>(options.program_name, options.scale, options.fullscreen)),
      audio_(std::make_unique<AudioOutput>()),
      frame_pixels_(machine::kScreenWidth * machine::kScreenHeight) {
  // The game draws its own pointer; the system's would only hide part of it.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  if (SDL_GetMouseFocus() == screen_->window()) {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    mouse_.move_to(screen_->half_pixel_at_window_point(x, y));
  }
}

SdlMachine::~SdlMachine() = default;

std::uint64_t SdlMachine::timer_clocks() const {
  return clock_.clocks_at(SDL_GetPerformanceCounter());
}

void SdlMachine::idle() {
  throw_if_quit();
  present_if_due();
  if (!handle_pending_events()) {
    std::chrono::microseconds timeout = duration_of_clocks(clocks_until_next_tick(timer_clocks()));
    if (present_due_counter_) {
      std::uint64_t now = SDL_GetPerformanceCounter();
      std::uint64_t left = *present_due_counter_ > now ? *present_due_counter_ - now : 0;
      timeout = std::min(
          timeout, std::chrono::microseconds(left * kMicrosecondsPerSecond / counter_frequency_));
    }
    // One millisecond more than asked, as SDL's millisecond timer may end the wait early.
    wait_for_events(static_cast<int>(timeout.count() / 1000 + 1));
  }
  throw_if_quit();
}

void SdlMachine::pause(std::chrono::microseconds length) {
  throw_if_quit();
  present_if_due();
  std::uint64_t start = SDL_GetPerformanceCounter();
  std::uint64_t deadline =
      start + static_cast<std::uint64_t>(std::max<std::int64_t>(length.count(), 0)) *
                  counter_frequency_ / kMicrosecondsPerSecond;
  for (;;) {
    while (handle_pending_events()) {
    }
    present_if_due();
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= deadline) break;
    std::uint64_t until = deadline;
    if (present_due_counter_ && *present_due_counter_ > now) {
      until = std::min(until, *present_due_counter_);
    }
    auto left =
        std::chrono::microseconds((until - now) * kMicrosecondsPerSecond / counter_frequency_);
    if (left >= std::chrono::milliseconds(1)) {
      wait_for_events(static_cast<int>(left.count() / 1000));
    } else {
      std::this_thread::sleep_for(left);
    }
  }
  throw_if_quit();
}

bool SdlMachine::mouse_reset() {
  mouse_.reset();
  return true;
}

machine::MouseMotion SdlMachine::read_mouse_motion() {
  return mouse_.read_motion();
}

machine::KeyboardHandler* SdlMachine::set_keyboard_handler(machine::KeyboardHandler* handler) {
  return keyboard_.set_handler(handler);
}

bool SdlMachine::bios_key_available() {
  return keyboard_.bios_key_available();
}

std::uint16_t SdlMachine::bios_read_key() {
  return keyboard_.bios_read_key();
}

void SdlMachine::set_frame_source(const machine::FrameSource* source) {
  frame_source_ = source;
  presented_generation_.reset();
}

void SdlMachine::report_fatal_file_error(machine::FileArea area, std::string_view name,
                                         std::string_view problem) {
  std::string message = program_name_ + ": " + files().file_error_message(area, name, problem);
  std::fprintf(stderr, "%s\n", message.c_str());
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, program_name_.c_str(), message.c_str(),
                           screen_->window());
}

void SdlMachine::throw_if_quit() const {
  if (quit_requested_) throw machine::QuitRequested();
}

void SdlMachine::present_if_due() {
  std::uint64_t generation = frame_source_ != nullptr ? frame_source_->frame_generation() : 0;
  bool changed = presented_generation_ != generation;
  if (!changed && !redraw_needed_) {
    present_due_counter_.reset();
    return;
  }
  std::uint64_t now = SDL_GetPerformanceCounter();
  std::uint64_t refresh_period =
      counter_frequency_ / static_cast<std::uint64_t>(std::max(screen_->refresh_hz(), 1));
  if (now - last_present_counter_ < refresh_period) {
    present_due_counter_ = last_present_counter_ + refresh_period;
    return;
  }
  if (changed) {
    std::span<std::uint32_t, machine::kScreenWidth * machine::kScreenHeight> pixels(
        frame_pixels_.data(), frame_pixels_.size());
    if (frame_source_ != nullptr) {
      frame_source_->render_frame(pixels);
    } else {
      std::fill(pixels.begin(), pixels.end(), 0);
    }
    screen_->set_frame(pixels);
    presented_generation_ = generation;
  }
  screen_->present();
  redraw_needed_ = false;
  last_present_counter_ = now;
  present_due_counter_.reset();
}

bool SdlMachine::handle_pending_events() {
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) {
    any = true;
    if (handle_event(event)) break;
  }
  return any;
}

void SdlMachine::wait_for_events(int milliseconds) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, milliseconds) == 1 && !handle_event(event)) {
    handle_pending_events();
  }
}

bool SdlMachine::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_requested_ = true;
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          screen_->layout_changed();
          redraw_needed_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          redraw_needed_ = true;
          break;
        default:
          break;
      }
      return false;
    case SDL_RENDER_TARGETS_RESET:
      screen_->layout_changed();
      redraw_needed_ = true;
      return false;
    case SDL_RENDER_DEVICE_RESET:
      screen_->textures_lost();
      presented_generation_.reset();
      return false;
    case SDL_MOUSEMOTION:
      mouse_.move_to(screen_->half_pixel_at_window_point(event.motion.x, event.motion.y));
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      mouse_.move_to(screen_->half_pixel_at_window_point(event.button.x, event.button.y));
      std::uint16_t bit = button_bit(event.button.button);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouse_buttons_ |= bit;
        pressed_since_read_ |= bit;
      } else {
        mouse_buttons_ &= static_cast<std::uint16_t>(~bit);
      }
      return bit != 0;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyEvent key;
      key.usb_usage = event.key.keysym.scancode;
      key.pressed = event.type == SDL_KEYDOWN;
      key.repeat = event.key.repeat != 0;
      key.alt_held = (event.key.keysym.mod & KMOD_ALT) != 0;
      key.num_lock = (event.key.keysym.mod & KMOD_NUM) != 0;
      KeyOutcome outcome = keyboard_.key(key);
      if (outcome == KeyOutcome::kToggleFullscreen) {
        screen_->toggle_fullscreen();
        redraw_needed_ = true;
      }
      return outcome == KeyOutcome::kToHandler;
    }
    case SDL_TEXTINPUT:
      keyboard_.text(event.text.text);
      return false;
    default:
      return false;
  }
}

}  // namespace hosts::sdl
