// Puts input into SDL's event queue as the system would, so that tests can drive an SdlMachine
// on SDL's headless "dummy" video driver. Used by tests only.
#pragma once

#include <cstdint>
#include <string_view>

#include "hosts/common/gamepad.h"

struct _SDL_Joystick;

namespace hosts::sdl::test_events {

void push_quit();
void push_key(int usb_usage, bool pressed, bool repeat = false);
void push_text(std::string_view utf8);
// Window coordinates.
void push_mouse_motion(int x, int y);
// button: 1 left, 2 middle, 3 right, as SDL numbers them.
void push_mouse_button(int button, bool pressed, int x, int y);

// A game controller plugged in through SDL's virtual joysticks, for as long as it lives (or until
// unplugged). SDL must be running with its controller subsystem, as an SdlMachine runs it. Its
// calls may come from another thread than the machine's.
class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad() { unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // False, with SDL's reason in error(), when no virtual joystick could be attached.
  bool plugged() const { return joystick_ != nullptr; }
  std::string_view error() const { return error_; }

  void press(PadButton button, bool pressed);
  // The left stick, each axis from -1 to 1.
  void stick(double x, double y);
  void unplug();

 private:
  _SDL_Joystick* joystick_ = nullptr;
  const char* error_ = "";
};

}  // namespace hosts::sdl::test_events
