// Puts input into SDL's event queue as the system would, so that tests can drive an SdlMachine
// on SDL's headless "dummy" video driver. Used by tests only.
#pragma once

#include <cstdint>
#include <string_view>

namespace hosts::sdl::test_events {

void push_quit();
void push_key(int usb_usage, bool pressed, bool repeat = false);
void push_text(std::string_view utf8);
// Window coordinates.
void push_mouse_motion(int x, int y);
// button: 1 left, 2 middle, 3 right, as SDL numbers them.
void push_mouse_button(int button, bool pressed, int x, int y);

}  // namespace hosts::sdl::test_events
