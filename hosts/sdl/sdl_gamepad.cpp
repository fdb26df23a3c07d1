#include "hosts/sdl/sdl_gamepad.h"

#include <SDL.h>

#include <algorithm>

namespace hosts::sdl {
namespace {

// A pad's state changes are found only by reading it: as often as a picture can change.
constexpr std::chrono::milliseconds kPadPollPeriod{16};
constexpr std::chrono::milliseconds kPlugPollPeriod{1000};
constexpr double kAxisRange = 32767.0;

std::optional<PadButton> pad_button(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::kSouth;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::kEast;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::kWest;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::kNorth;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::kBack;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::kRight;
    default:
      return std::nullopt;
  }
}

double axis(SDL_GameController* controller, SDL_GameControllerAxis which) {
  return std::max(SDL_GameControllerGetAxis(controller, which) / kAxisRange, -1.0);
}

}  // namespace

SdlGamepads::SdlGamepads() {
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  // South, east, west and north by place, whatever the labels of the pad's maker say.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlGamepads::~SdlGamepads() {
  if (!initialised_) return;
  for (auto& [id, pad] : pads_) {
    if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::update() {
  if (initialised_) SDL_GameControllerUpdate();
}

std::chrono::milliseconds SdlGamepads::poll_period() const {
  return pads_.empty() ? kPlugPollPeriod : kPadPollPeriod;
}

std::optional<PadEvent> SdlGamepads::event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (controller == nullptr) return std::nullopt;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (pads_.contains(id)) {
        // Reported twice (found at the start and announced too): opened once.
        SDL_GameControllerClose(controller);
      } else {
        pads_[id].controller = controller;
      }
      return std::nullopt;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto pad = pads_.find(event.cdevice.which);
      if (pad == pads_.end() || pad->second.controller == nullptr) return std::nullopt;
      SDL_GameControllerClose(pad->second.controller);
      pad->second.controller = nullptr;
      pad->second.gamepad.stick(0.0, 0.0);
      return PadEvent{pad->first, std::nullopt, false};
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      std::optional<PadButton> button = pad_button(event.cbutton.button);
      if (!button || !pads_.contains(event.cbutton.which)) return std::nullopt;
      return PadEvent{event.cbutton.which, button, event.type == SDL_CONTROLLERBUTTONDOWN};
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto pad = pads_.find(event.caxis.which);
      if (pad == pads_.end() || pad->second.controller == nullptr) return std::nullopt;
      if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
          event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return std::nullopt;
      }
      SDL_GameController* controller = pad->second.controller;
      pad->second.gamepad.stick(axis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                                axis(controller, SDL_CONTROLLER_AXIS_LEFTY));
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

PadActions SdlGamepads::actions_of(const PadEvent& event, bool keyboard_hooked) {
  auto pad = pads_.find(event.pad);
  if (pad == pads_.end()) return {};
  if (event.button)
    return pad->second.gamepad.button(*event.button, event.pressed, keyboard_hooked);
  PadActions released = pad->second.gamepad.release_all();
  pads_.erase(pad);
  return released;
}

void SdlGamepads::forget_letters() {
  for (auto& [id, pad] : pads_) pad.gamepad.forget_letters();
}

bool SdlGamepads::sticks_deflected() const {
  return std::any_of(pads_.begin(), pads_.end(),
                     [](const auto& pad) { return pad.second.gamepad.stick_deflected(); });
}

machine::MouseMotion SdlGamepads::stick_motion(std::uint64_t ticks) {
  int dx = 0;
  int dy = 0;
  for (auto& [id, pad] : pads_) {
    machine::MouseMotion motion = pad.gamepad.stick_motion(ticks);
    dx += motion.dx;
    dy += motion.dy;
  }
  return {static_cast<std::int16_t>(std::clamp(dx, -32768, 32767)),
          static_cast<std::int16_t>(std::clamp(dy, -32768, 32767))};
}

}  // namespace hosts::sdl
