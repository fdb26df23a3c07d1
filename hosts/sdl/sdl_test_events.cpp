#include "hosts/sdl/sdl_test_events.h"

#include <SDL.h>

#include <algorithm>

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

}  // namespace hosts::sdl::test_events
