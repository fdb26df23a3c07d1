// game-ega with a virtual game controller that a window test drives, for the tests only:
//   pad_game --pad-commands FIFO [game-ega's options]
// It plays as game-ega (its window, its recordings) while a thread reads FIFO line by line:
//   plug | unplug | press BUTTON | release BUTTON | stick X Y
// BUTTON is south, east, west, north, back, start, up, down, left or right; X and Y run from -1
// to 1. A line it cannot follow is said on standard error.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "display/ega/ega_display.h"
#include "display/ega/game_ega.h"
#include "hosts/common/gamepad.h"
#include "hosts/entry.h"
#include "hosts/sdl/sdl_test_events.h"

namespace {

using hosts::PadButton;

constexpr std::array<std::pair<std::string_view, PadButton>, hosts::kPadButtonCount> kButtons = {{
    {"south", PadButton::kSouth},
    {"east", PadButton::kEast},
    {"west", PadButton::kWest},
    {"north", PadButton::kNorth},
    {"back", PadButton::kBack},
    {"start", PadButton::kStart},
    {"up", PadButton::kUp},
    {"down", PadButton::kDown},
    {"left", PadButton::kLeft},
    {"right", PadButton::kRight},
}};

std::optional<PadButton> button_named(std::string_view name) {
  for (auto [button_name, button] : kButtons) {
    if (button_name == name) return button;
  }
  return std::nullopt;
}

void follow(const std::filesystem::path& commands) {
  std::ifstream in(commands);
  std::unique_ptr<hosts::sdl::test_events::VirtualPad> pad;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string command;
    std::string argument;
    words >> command >> argument;
    std::optional<PadButton> button = button_named(argument);
    double x = 0;
    double y = 0;
    if (command == "plug") {
      pad.reset();
      pad = std::make_unique<hosts::sdl::test_events::VirtualPad>();
      if (!pad->plugged()) {
        std::fprintf(stderr, "pad_game: no virtual controller: %s\n", pad->error().data());
      }
    } else if (command == "unplug") {
      pad.reset();
    } else if (pad && (command == "press" || command == "release") && button) {
      pad->press(*button, command == "press");
    } else if (pad && command == "stick" && (std::istringstream(argument) >> x) && (words >> y)) {
      pad->stick(x, y);
    } else {
      std::fprintf(stderr, "pad_game: cannot follow \"%s\"\n", line.c_str());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> arguments;
  // Named game-ega, as its recordings must say; in its own folder, where the image files are.
  std::string program = (std::filesystem::path(argv[0]).parent_path() / "game-ega").string();
  arguments.push_back(program.c_str());
  std::optional<std::filesystem::path> commands;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--pad-commands" && i + 1 < argc) {
      commands = argv[++i];
    } else {
      arguments.push_back(argv[i]);
    }
  }
  if (!commands) {
    std::fprintf(stderr, "usage: pad_game --pad-commands FIFO [game-ega's options]\n");
    return 2;
  }
  // On a virtual display without a window manager the window may be left without the focus
  // (after a switch to fullscreen), where SDL would not listen to the pad.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  // Ends with the process, wherever it is.
  std::thread(follow, *commands).detach();
  return hosts::run_program(static_cast<int>(arguments.size()), arguments.data(),
                            display::ega::kGameEga, [](machine::Machine& machine) {
                              return std::make_unique<display::ega::EgaDisplay>(machine);
                            });
}
