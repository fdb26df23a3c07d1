#include "hosts/sdl/sdl_machine.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "hosts/common/bios_clock.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/sdl_screen.h"
#include "hosts/sdl/window_icon.h"

namespace hosts::sdl {

namespace {

bool environment_has(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Left to itself SDL falls back to an off-screen driver when no display answers, and the game
// would run unseen until killed; so unless SDL_VIDEODRIVER names one, only drivers that show a
// window are tried. Wayland is left out without a runtime folder, where its library would print
// a complaint of its own. Windows has the one driver.
std::string window_video_drivers() {
#ifdef _WIN32
  return "windows";
#endif
  std::string drivers;
  if (environment_has("DISPLAY")) drivers += "x11,";
  if (environment_has("WAYLAND_DISPLAY") || environment_has("XDG_RUNTIME_DIR")) {
    drivers += "wayland,";
  }
  return drivers + "kmsdrm";
}

// SDL's own message lists the drivers it tried; the player wants to hear which display failed.
std::string no_display_reason() {
#ifndef _WIN32
  if (environment_has("SDL_VIDEODRIVER")) return std::string("no display (") + SDL_GetError() + ")";
  if (environment_has("DISPLAY")) {
    return std::string("could not open the display ") + std::getenv("DISPLAY");
  }
  if (environment_has("WAYLAND_DISPLAY")) {
    return std::string("could not open the Wayland display ") + std::getenv("WAYLAND_DISPLAY");
  }
  return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
#else
  return std::string("no display (") + SDL_GetError() + ")";
#endif
}

}  // namespace

// SDL's lifetime: video and events for as long as the machine exists.
class SdlSession {
 public:
  // `window_class`: the class of every window (X11) or its application id (Wayland), unless the
  // environment names one already.
  explicit SdlSession(const std::string& window_class) {
    if (!window_class.empty()) {
      for (const char* variable : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
        SDL_setenv(variable, window_class.c_str(), 0);
      }
    }
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // A puzzle waiting for its player should not keep the display awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!environment_has("SDL_VIDEODRIVER")) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, window_video_drivers().c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(no_display_reason());
    const char* driver = SDL_GetCurrentVideoDriver();
    x11_ = driver != nullptr && std::string_view(driver) == "x11";
  }
  // SDL on X11 wakes its own event wait by sending an event to the window through a second
  // connection to the server, and the window's close is such a wake-up. When the program ends
  // before the server has read it, the server finds the window gone, and closing that
  // connection would read the error, whose handler (Xlib's default again by then) ends the
  // program with status 1. There the connections are left for the end of the process to close.
  ~SdlSession() {
    if (!x11_) SDL_Quit();
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

 private:
  bool x11_ = false;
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
    : HostMachine(files,
                  [this](const SpeakerEvent& event) {
                    audio_->apply(event);
                    recording_.sound(ticks_since_start(), event);
                  },
                  {std::cerr, options.program_name + ": "}),
      program_name_(options.program_name),
      session_(std::make_unique<SdlSession>(options.window_class)),
      clock_(first_tick_at_or_after(local_time_of_day()) * machine::kPitClocksPerTick,
             SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency()),
      counter_frequency_(std::max<std::uint64_t>(SDL_GetPerformanceFrequency(), 1)),
      screen_(std::make_unique<Screen>(options.program_name, options.window_title, options.scale,
                                       options.fullscreen, options.verbose)),
      audio_(std::make_unique<AudioOutput>(options.program_name, options.verbose)),
      pacing_(*screen_, counter_frequency_),
      input_({mouse_, keyboard_,
              [this](WindowPoint point) { return screen_->half_pixel_at_window_point(point); },
              [this] { toggle_fullscreen(); },
              [this](const PadEvent& event) { return hand_over_pad(event); },
              // The keyboard typed into the name: the pads' letters are no longer at its end.
              [this] { gamepads_.pads().forget_letters(); }}),
      stats_(options.stats) {
  set_window_icon(screen_->window(), files, options.verbose, program_name_);
  // The game draws its own pointer; the system's would only hide part of it.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  if (SDL_GetMouseFocus() == screen_->window()) {
    WindowPoint point;
    SDL_GetMouseState(&point.x, &point.y);
    input_.push(InputQueue::Motion{point});
  }
  // The program starts on the tick boundary where the clock started.
  game_clocks_ = real_clocks() / machine::kPitClocksPerTick * machine::kPitClocksPerTick;
  start_tick_ = game_clocks_ / machine::kPitClocksPerTick;
  stick_tick_ = start_tick_;
  pacing_.started_on_tick(start_tick_);
  keyboard_.on_keystroke([this](std::uint16_t keystroke) {
    if (ScriptRecorder* recorder = recording_.recorder())
      recorder->keystroke(keystroke, std::nullopt);
  });
}

SdlMachine::~SdlMachine() {
  if (stats_) {
    std::fprintf(stderr, "%s: stats: %s\n", program_name_.c_str(), pacing_.stats().c_str());
  }
}

std::uint64_t SdlMachine::timer_clocks() const {
  pacing_.clock_read(game_clocks_ / machine::kPitClocksPerTick);
  return game_clocks_;
}

void SdlMachine::say_file_problem(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program_name_.c_str(), message.c_str());
}

std::uint64_t SdlMachine::real_clocks() const {
  return clock_.clocks_at(SDL_GetPerformanceCounter());
}

std::uint64_t SdlMachine::ticks_since_start() const {
  return game_clocks_ / machine::kPitClocksPerTick - start_tick_;
}

bool SdlMachine::finish_outputs() {
  return recording_.finish(program_name_, std::cerr);
}

void SdlMachine::begin_call(ScriptRecorder::Call call) {
  if (ScriptRecorder* recorder = recording_.recorder()) {
    recorder->call_began(call, ticks_since_start());
  }
  throw_if_quit();
}

void SdlMachine::throw_if_quit() {
  if (quit_requested_) recording_.quit();
}

void SdlMachine::end_call(bool as_deadline) {
  throw_if_quit();
  if (ScriptRecorder* recorder = recording_.recorder()) {
    recorder->call_returned(ticks_since_start(), as_deadline);
  }
}

void SdlMachine::idle(machine::Until until) {
  begin_call(ScriptRecorder::Call::kIdle);
  pacing_.present_if_due();
  handle_pending_events();
  // Read apart from timer_clocks(), which would count this as the program's seeing a new tick.
  std::optional<std::uint64_t> deadline =
      deadline_tick(game_clocks_ / machine::kPitClocksPerTick, until);
  if (deadline) *deadline *= machine::kPitClocksPerTick;
  bool as_deadline = false;
  while (!quit_requested_) {
    std::uint64_t now = real_clocks();
    // The program's clock never passes a tick it waits for, so that a slow moment delays its
    // ticks instead of skipping them, as the replay's clock does; input that came meanwhile is
    // handed over first, as it came first.
    std::uint64_t reached = now / machine::kPitClocksPerTick * machine::kPitClocksPerTick;
    if (deadline) reached = std::min(reached, *deadline);
    if (hand_over_input(reached / machine::kPitClocksPerTick)) {
      game_clocks_ = std::max(game_clocks_, reached);
      break;
    }
    if (deadline && now >= *deadline) {
      game_clocks_ = std::max(game_clocks_, *deadline);
      as_deadline = true;
      break;
    }
    // Input the game cannot see (a fullscreen toggle) may still have changed the window.
    pacing_.present_if_due();
    std::optional<std::chrono::microseconds> timeout;
    if (deadline) timeout = duration_of_clocks(*deadline - now);
    if (std::optional<std::uint64_t> present =
            pacing_.counts_until_present(SDL_GetPerformanceCounter())) {
      timeout = std::min(timeout.value_or(std::chrono::microseconds::max()),
                         duration_of_counts(*present, counter_frequency_));
    }
    // A stick held over moves the pointer at every tick; the pads are read between.
    std::chrono::microseconds pads = gamepads_.poll_period();
    if (gamepads_.pads().sticks_deflected()) {
      std::uint64_t next_tick = (now / machine::kPitClocksPerTick + 1) * machine::kPitClocksPerTick;
      pads = std::min(pads, duration_of_clocks(next_tick - now));
    }
    timeout = std::min(timeout.value_or(std::chrono::microseconds::max()), pads);
    if (ScriptRecorder* recorder = recording_.recorder()) recorder->flush();
    // One millisecond more than asked, as SDL's millisecond timer may end the wait early.
    wait_for_events(static_cast<int>(
        std::min<std::int64_t>(timeout->count() / 1000 + 1, std::numeric_limits<int>::max())));
  }
  end_call(as_deadline);
}

void SdlMachine::pause(std::chrono::microseconds length) {
  std::uint64_t micros = static_cast<std::uint64_t>(std::max<std::int64_t>(length.count(), 0));
  game_clocks_ += pit_clocks_of(length);
  begin_call(ScriptRecorder::Call::kPause);
  pacing_.present_if_due();
  std::uint64_t start = SDL_GetPerformanceCounter();
  std::uint64_t deadline = start + micros * counter_frequency_ / kMicrosecondsPerSecond;
  for (;;) {
    handle_pending_events();
    pacing_.present_if_due();
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= deadline) break;
    std::uint64_t counts = deadline - now;
    if (std::optional<std::uint64_t> present = pacing_.counts_until_present(now);
        present && *present > 0) {
      counts = std::min(counts, *present);
    }
    std::chrono::microseconds left = duration_of_counts(counts, counter_frequency_);
    if (left >= std::chrono::milliseconds(1)) {
      wait_for_events(static_cast<int>(left.count() / 1000));
    } else {
      std::this_thread::sleep_for(left);
    }
  }
  hand_over_input(game_clocks_ / machine::kPitClocksPerTick);
  end_call(true);
}

bool SdlMachine::mouse_reset() {
  mouse_.reset();
  return true;
}

machine::MouseMotion SdlMachine::read_mouse_motion() {
  machine::MouseMotion motion = mouse_.read_motion(ticks_since_start());
  if (motion.dx != 0 || motion.dy != 0) {
    pacing_.pointer_moved();
    if (ScriptRecorder* recorder = recording_.recorder()) recorder->motion_read(motion);
  }
  return motion;
}

void SdlMachine::set_mouse_position(std::int16_t x2, std::int16_t y2) {
  HalfPixel position = clamped_half_pixel(x2, y2);
  // Motion still queued is from before the move and would pull the pointer back.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
  input_.drop_motion();
  WindowPoint point = screen_->window_point_at_half_pixel(position);
  mouse_.warped(position, point);
  // The cursor stays hidden and free (never grabbed); a player busy in another window keeps it.
  if (SDL_GetKeyboardFocus() == screen_->window()) {
    SDL_WarpMouseInWindow(screen_->window(), point.x, point.y);
  }
}

machine::KeyboardHandler* SdlMachine::set_keyboard_handler(machine::KeyboardHandler* handler) {
  machine::KeyboardHandler* previous = keyboard_tap_.game;
  keyboard_tap_.game = handler;
  keyboard_.set_handler(handler != nullptr ? &keyboard_tap_ : nullptr);
  gamepads_.pads().forget_letters();
  return previous;
}

void SdlMachine::KeyboardTap::keyboard_interrupt(std::uint8_t scan_code) {
  if (ScriptRecorder* recorder = machine_.recording_.recorder()) {
    recorder->scan_code(scan_code, std::nullopt);
  }
  game->keyboard_interrupt(scan_code);
}

bool SdlMachine::bios_key_available() {
  return keyboard_.bios_key_available();
}

std::uint16_t SdlMachine::bios_read_key() {
  return keyboard_.bios_read_key();
}

void SdlMachine::show_fatal_error(const std::string& line) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, program_name_.c_str(), line.c_str(),
                           screen_->window());
}

void SdlMachine::toggle_fullscreen() {
  screen_->toggle_fullscreen();
  pacing_.redraw();
}

void SdlMachine::handle_pending_events() {
  gamepads_.update();
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) handle_event(event);
}

void SdlMachine::wait_for_events(int milliseconds) {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, milliseconds) == 1) handle_event(event);
  // The pads tell nothing by themselves: they are read at every wake-up.
  handle_pending_events();
}

bool SdlMachine::hand_over_input(std::uint64_t tick) {
  HalfPixel before = mouse_.position();
  if (gamepads_.pads().sticks_deflected() && tick > stick_tick_) {
    move_cursor_by(gamepads_.pads().stick_motion(tick - stick_tick_));
  }
  stick_tick_ = std::max(stick_tick_, tick);
  bool seen = input_.hand_over(recording_.recorder());
  return seen || !(mouse_.position() == before);
}

bool SdlMachine::hand_over_pad(const PadEvent& event) {
  bool seen = false;
  for (const PadAction& action :
       gamepads_.pads().actions_of(event, keyboard_tap_.game != nullptr)) {
    if (const auto* key = std::get_if<PadKey>(&action)) {
      KeyEvent pressed;
      pressed.usb_usage = key->usb_usage;
      pressed.pressed = key->pressed;
      seen = input_.hand_over_key(pressed) || seen;
      if (key->character != 0) {
        seen = keyboard_.text(std::string(1, key->character)) == KeyOutcome::kToBios || seen;
      }
    } else if (const auto* button = std::get_if<PadMouseButton>(&action)) {
      // The pad's button is the mouse's first.
      std::uint16_t buttons = mouse_.buttons();
      seen = input_.set_buttons(button->pressed ? static_cast<std::uint16_t>(buttons | 1)
                                                : static_cast<std::uint16_t>(buttons & ~1),
                                recording_.recorder()) ||
             seen;
    } else {
      toggle_fullscreen();
    }
  }
  return seen;
}

void SdlMachine::move_cursor_by(machine::MouseMotion motion) {
  HalfPixel from = mouse_.position();
  HalfPixel to = clamped_half_pixel(from.x + motion.dx, from.y + motion.dy);
  if (to == from) return;
  WindowPoint point = screen_->window_point_at_half_pixel(to);
  mouse_.moved_to(to, point);
  // As after the keypad's moves: the mouse goes on from the pointer.
  if (SDL_GetKeyboardFocus() == screen_->window()) {
    SDL_WarpMouseInWindow(screen_->window(), point.x, point.y);
  }
}

void SdlMachine::handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_requested_ = true;
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          screen_->layout_changed();
          pacing_.redraw();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          screen_->contents_lost();
          pacing_.redraw();
          break;
        default:
          break;
      }
      return;
    case SDL_RENDER_TARGETS_RESET:
      screen_->layout_changed();
      pacing_.redraw();
      return;
    case SDL_RENDER_DEVICE_RESET:
      screen_->textures_lost();
      pacing_.textures_lost();
      return;
    case SDL_MOUSEMOTION:
      input_.push(InputQueue::Motion{{event.motion.x, event.motion.y}});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      input_.push(InputQueue::Button{{event.button.x, event.button.y},
                                     button_bit(event.button.button),
                                     event.type == SDL_MOUSEBUTTONDOWN});
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyEvent key;
      key.usb_usage = event.key.keysym.scancode;
      key.pressed = event.type == SDL_KEYDOWN;
      key.repeat = event.key.repeat != 0;
      key.alt_held = (event.key.keysym.mod & KMOD_ALT) != 0;
      key.num_lock = (event.key.keysym.mod & KMOD_NUM) != 0;
      input_.push(key);
      return;
    }
    case SDL_TEXTINPUT:
      input_.push(InputQueue::Text{event.text.text});
      return;
    default: {
      bool deflected = gamepads_.pads().sticks_deflected();
      if (std::optional<PadEvent> pad = gamepads_.event(event)) input_.push(*pad);
      // A stick pushed out of its rest moves the pointer from the tick it is in.
      if (!deflected && gamepads_.pads().sticks_deflected()) {
        stick_tick_ = real_clocks() / machine::kPitClocksPerTick;
      }
      return;
    }
  }
}

}  // namespace hosts::sdl
