/*
 * Turns SDL's controller events into the pad events the host queues, and owns the open
 * controllers. update() makes SDL read the devices and post what changed; the host then passes
 * those events to event(). Buttons and removals come back as pad events to be queued, while the
 * left stick goes straight into the shared Gamepads state and returns nothing.
 */
#include "hosts/sdl/sdl_gamepad.h"

#include <SDL.h>

#include <algorithm>

namespace hosts::sdl {
namespace {

// A pad's state changes are found only by reading it: as often as a picture can change.
constexpr std::chrono::milliseconds kPadPollPeriod{16};
constexpr std::chrono::milliseconds kPlugPollPeriod{1000};
constexpr double kAxisRange = 32767.0;

// Buttons without a case, such as the shoulders, give nullopt, and event() drops them.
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
  // SDL's axes run from -32768 to 32767, so one end would come out just below -1.0 without the
  // max; the other is exactly 1.0.
  return std::max(SDL_GameControllerGetAxis(controller, which) / kAxisRange, -1.0);
}

}  // namespace

SdlGamepads::SdlGamepads() {
  // Automatic updates are off, so pad changes arrive only through update().
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  // South, east, west and north by place, whatever the labels of the pad's maker say.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlGamepads::~SdlGamepads() {
  if (!initialised_) return;
  // Controllers are closed while the subsystem that owns them is still up.
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::update() {
  if (initialised_) SDL_GameControllerUpdate();
}

std::chrono::milliseconds SdlGamepads::poll_period() const {
  return controllers_.empty() ? kPlugPollPeriod : kPadPollPeriod;
}

std::optional<PadEvent> SdlGamepads::event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Here `which` is a device index, while the other events carry the instance id; the id is
      // therefore asked of the opened controller. SDL counts the opens of one device, so closing a
      // duplicate leaves the stored handle valid.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (controller == nullptr) return std::nullopt;
      int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      // Found at the start and announced too: opened once.
      if (!controllers_.try_emplace(id, controller).second) SDL_GameControllerClose(controller);
      pads_.plugged(id);
      return std::nullopt;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto found = controllers_.find(event.cdevice.which);
      if (found == controllers_.end()) return std::nullopt;
      SDL_GameControllerClose(found->second);
      controllers_.erase(found);
      // A pad pulled out with its stick held over sends no centring motion; without this the stick
      // would stay deflected.
      pads_.stick(event.cdevice.which, 0.0, 0.0);
      // The missing button marks a removal; button events always carry one.
      return PadEvent{event.cdevice.which, std::nullopt, false};
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      std::optional<PadButton> button = pad_button(event.cbutton.button);
      // Events from a controller that is not open, or is closed already, are dropped.
      if (!button || !controllers_.contains(event.cbutton.which)) return std::nullopt;
      return PadEvent{event.cbutton.which, button, event.type == SDL_CONTROLLERBUTTONDOWN};
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto found = controllers_.find(event.caxis.which);
      if (found == controllers_.end() || (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
                                          event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)) {
        return std::nullopt;
      }
      // The event names one axis, but both are read afresh, so that the stick is taken in as a
      // pair.
      pads_.stick(found->first, axis(found->second, SDL_CONTROLLER_AXIS_LEFTX),
                  axis(found->second, SDL_CONTROLLER_AXIS_LEFTY));
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace hosts::sdl
