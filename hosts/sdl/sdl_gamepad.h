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
  // The pads as the game is handed them.
  Gamepads& pads() { return pads_; }

 private:
  bool initialised_ = false;
  // By joystick instance id.
  std::map<int, _SDL_GameController*> controllers_;
  Gamepads pads_;
};

}  // namespace hosts::sdl
