// The game controllers SDL finds, plugged in before the start or while the game runs, each
// played as a hosts::Gamepad.
//
// SDL reads pads by polling their devices; left to itself it polls every millisecond while one
// is connected. Here the host polls them at its own wake-ups instead: a display refresh apart
// while a pad is connected, once a second otherwise to find one plugged in.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

#include "hosts/common/gamepad.h"

union SDL_Event;
struct _SDL_GameController;

namespace hosts::sdl {

// SDL's joystick instance id.
using PadId = std::int32_t;

// A pad's button as the host queues it, or the pad gone.
struct PadEvent {
  PadId pad = 0;
  std::optional<PadButton> button;  // none: the pad was unplugged
  bool pressed = false;
};

class SdlGamepads {
 public:
  // Without a controller subsystem (SDL_INIT_GAMECONTROLLER fails) the program plays on
  // without pads.
  SdlGamepads();
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Reads the pads into SDL's event queue; called before the queue is read.
  void update();
  // The longest the host may sleep before it reads the pads again.
  std::chrono::milliseconds poll_period() const;

  // A controller event: opens or closes a pad, takes in its stick, and gives what the host
  // hands the game in turn; nothing for other events.
  std::optional<PadEvent> event(const SDL_Event& event);
  // The actions of a queued pad event, once the game is handed it.
  PadActions actions_of(const PadEvent& event, bool keyboard_hooked);
  void forget_letters();

  bool sticks_deflected() const;
  // The sticks' motion over `ticks` ticks, in half pixels.
  machine::MouseMotion stick_motion(std::uint64_t ticks);

 private:
  struct Pad {
    // Null once unplugged, until the game is handed the pad's going.
    _SDL_GameController* controller = nullptr;
    Gamepad gamepad;
  };

  bool initialised_ = false;
  std::map<PadId, Pad> pads_;
};

}  // namespace hosts::sdl
