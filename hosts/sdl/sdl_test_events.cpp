#include "hosts/sdl/sdl_test_events.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace hosts::sdl::test_events {

void push_quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

void push_key(int usb_usage, bool pressed, bool repeat) {
  SDL_Event event{};
  event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(usb_usage);
  event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
  SDL_PushEvent(&event);
}

void push_text(std::string_view utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::size_t length = std::min(utf8.size(), sizeof(event.text.text) - 1);
  std::copy_n(utf8.data(), length, event.text.text);
  SDL_PushEvent(&event);
}

void push_mouse_motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void push_mouse_button(int button, bool pressed, int x, int y) {
  SDL_Event event{};
  event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = static_cast<Uint8>(button);
  event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

namespace {

SDL_GameControllerButton sdl_button(PadButton button) {
  switch (button) {
    case PadButton::kSouth:
      return SDL_CONTROLLER_BUTTON_A;
    case PadButton::kEast:
      return SDL_CONTROLLER_BUTTON_B;
    case PadButton::kWest:
      return SDL_CONTROLLER_BUTTON_X;
    case PadButton::kNorth:
      return SDL_CONTROLLER_BUTTON_Y;
    case PadButton::kBack:
      return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::kStart:
      return SDL_CONTROLLER_BUTTON_START;
    case PadButton::kUp:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::kDown:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::kLeft:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::kRight:
      return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

Sint16 axis_value(double value) {
  return static_cast<Sint16>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

}  // namespace

// A virtual controller with SDL's standard buttons and axes in SDL's order, which SDL maps as
// a game controller by itself.
VirtualPad::VirtualPad() {
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index >= 0) joystick_ = SDL_JoystickOpen(index);
  if (joystick_ == nullptr) error_ = SDL_GetError();
}

void VirtualPad::press(PadButton button, bool pressed) {
  if (joystick_ != nullptr) {
    SDL_JoystickSetVirtualButton(joystick_, sdl_button(button), pressed ? 1 : 0);
  }
}

void VirtualPad::stick(double x, double y) {
  if (joystick_ == nullptr) return;
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, axis_value(x));
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, axis_value(y));
}

void VirtualPad::unplug() {
  if (joystick_ == nullptr) return;
  // Device indices move as other joysticks come and go; the instance stays.
  SDL_JoystickID instance = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == instance) SDL_JoystickDetachVirtual(index);
  }
}

}  // namespace hosts::sdl::test_events
