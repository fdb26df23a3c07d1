// A small program that runs the SDL machine the way the game does, for checking the window,
// the scaling, the mouse mapping and the idle cost by hand (bench/idle_cpu.sh uses it):
//   sdl_host_driver [--seconds N] [--scale N] [--fullscreen] [--still] [--fatal-error]
//                   [--sound]
// It shows a test picture (single-pixel checks, colour bars, a grid every 20 pixels) with a
// cross at the game's pointer, follows the mouse like the game's poll loop, and prints the
// scan codes, buttons and pointer positions it sees. --still draws nothing after the first
// frame, like the main menu with nothing moving. --fatal-error reports a missing file the way
// the game does when its artwork is missing, then ends. --sound first plays the game's swap
// sweep and clear whistle through the speaker ports, one step per tick, then the bell and a
// clock click. Escape ends it early.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <span>

#include "hosts/common/host_files.h"
#include "hosts/common/options.h"
#include "hosts/sdl/sdl_machine.h"

namespace {

constexpr int kWidth = machine::kScreenWidth;
constexpr int kHeight = machine::kScreenHeight;

class TestPicture : public machine::FrameSource {
 public:
  std::uint64_t frame_generation() const override { return generation_; }

  void render_frame(std::span<std::uint32_t, kWidth * kHeight> out) const override {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) out[y * kWidth + x] = background(x, y);
    }
    if (!show_pointer_) return;
    for (int d = -4; d <= 4; ++d) {
      plot(out, pointer_x_ + d, pointer_y_, 0x00FF0000);
      plot(out, pointer_x_, pointer_y_ + d, 0x00FF0000);
    }
  }

  void move_pointer(int x, int y) {
    if (x == pointer_x_ && y == pointer_y_) return;
    pointer_x_ = x;
    pointer_y_ = y;
    if (show_pointer_) ++generation_;
  }
  void set_show_pointer(bool show) { show_pointer_ = show; }

 private:
  static std::uint32_t background(int x, int y) {
    if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return 0x00FFFFFF;
    if (x < 80 && y < 60) return ((x + y) % 2 == 0) ? 0x00FFFFFF : 0x00000000;
    if (x % 20 == 0 || y % 20 == 0) return 0x00606060;
    if (y >= 160) {
      static constexpr std::array<std::uint32_t, 8> kBars = {0x00000000, 0x000000AA, 0x0000AA00,
                                                             0x0000AAAA, 0x00AA0000, 0x00AA00AA,
                                                             0x00AA5500, 0x00AAAAAA};
      return kBars[static_cast<std::size_t>(x * 8 / kWidth)];
    }
    return 0x00202040;
  }
  static void plot(std::span<std::uint32_t, kWidth * kHeight> out, int x, int y,
                   std::uint32_t colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) out[y * kWidth + x] = colour;
  }

  std::uint64_t generation_ = 1;
  int pointer_x_ = kWidth / 2;
  int pointer_y_ = kHeight / 2;
  bool show_pointer_ = true;
};

class PrintingKeyboard : public machine::KeyboardHandler {
 public:
  void keyboard_interrupt(std::uint8_t scan_code) override {
    std::printf("scan %02X\n", scan_code);
    std::fflush(stdout);
    if (scan_code == 0x01) escape_pressed = true;
  }
  bool escape_pressed = false;
};

void wait_ticks(machine::Machine& machine, std::uint32_t ticks) {
  std::uint32_t start = machine.tick_count();
  while (machine.tick_count() - start < ticks) machine.idle(machine::Until::tick(start + ticks));
}

void play_effect(machine::Machine& machine, std::span<const std::uint16_t> divisors) {
  machine.write_port(0x61, machine.read_port(0x61) | 0x03);
  machine.write_port(0x43, 0xB6);
  for (std::uint16_t divisor : divisors) {
    machine.write_port(0x42, static_cast<std::uint8_t>(divisor & 0xFF));
    machine.write_port(0x42, static_cast<std::uint8_t>(divisor >> 8));
    wait_ticks(machine, 1);
  }
  machine.write_port(0x61, machine.read_port(0x61) & 0xFC);
}

void play_sounds(machine::Machine& machine) {
  static constexpr std::uint16_t kSweep[] = {60536, 47836, 35136, 22436, 15000,
                                             22436, 35136, 47836, 60536};
  static constexpr std::uint16_t kWhistle[] = {2000, 550, 400, 300, 250, 200, 150, 100};
  play_effect(machine, kSweep);
  wait_ticks(machine, 5);
  play_effect(machine, kWhistle);
  wait_ticks(machine, 5);
  machine.console_bell();
  wait_ticks(machine, 5);
  for (int pulse = 0; pulse < 2; ++pulse) {
    machine.write_port(0x61, 0x02);
    machine.pause(std::chrono::microseconds(500));
    machine.write_port(0x61, 0x00);
    machine.pause(std::chrono::microseconds(500));
  }
}

}  // namespace

int main(int argc, char** argv) {
  hosts::HostOptions options;
  options.program_name = "sdl-host-driver";
  double seconds = 10;
  bool still = false;
  bool fatal_error = false;
  bool sound = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
      options.scale = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--fullscreen") == 0) {
      options.fullscreen = true;
    } else if (std::strcmp(argv[i], "--still") == 0) {
      still = true;
    } else if (std::strcmp(argv[i], "--fatal-error") == 0) {
      fatal_error = true;
    } else if (std::strcmp(argv[i], "--sound") == 0) {
      sound = true;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--seconds N] [--scale N] [--fullscreen] [--still] "
                   "[--fatal-error] [--sound]\n",
                   argv[0]);
      return 2;
    }
  }

  hosts::HostFiles files({std::filesystem::current_path()}, std::filesystem::current_path());
  try {
    hosts::sdl::SdlMachine machine(options, files);
    TestPicture picture;
    picture.set_show_pointer(!still);
    PrintingKeyboard keyboard;
    machine.set_frame_source(&picture);
    machine.set_keyboard_handler(&keyboard);
    machine.mouse_reset();
    if (fatal_error) {
      machine.idle(machine::Until::tick(machine.tick_count() + 1));
      machine.report_fatal_file_error(machine::FileArea::kArtwork, "logo.img", "no such file");
      return 1;
    }
    if (sound) play_sounds(machine);

    // The game's own pointer arithmetic: half pixels, clamped, starting in the middle.
    int x2 = kWidth;
    int y2 = kHeight;
    std::uint16_t buttons = 0;
    long idles = 0;
    std::uint32_t start = machine.tick_count();
    auto ticks_to_run =
        static_cast<std::uint32_t>(seconds * machine::kPitHz / machine::kPitClocksPerTick);
    while (machine.tick_count() - start < ticks_to_run && !keyboard.escape_pressed) {
      // Like the main menu: only input, or the end of the run.
      machine.idle(machine::Until::tick(start + ticks_to_run));
      ++idles;
      machine::MouseMotion motion = machine.read_mouse_motion();
      if (motion.dx != 0 || motion.dy != 0) {
        x2 = std::clamp(x2 + motion.dx, 0, 2 * kWidth - 1);
        y2 = std::clamp(y2 + motion.dy, 0, 2 * kHeight - 1);
        picture.move_pointer(x2 / 2, y2 / 2);
        std::printf("pointer %d %d\n", x2 / 2, y2 / 2);
      }
      std::uint16_t now = machine.mouse_buttons();
      if (now != buttons) {
        std::printf("buttons %u at %d %d\n", now, x2 / 2, y2 / 2);
        buttons = now;
      }
      std::fflush(stdout);
    }
    std::printf("idle calls %ld in %u ticks\n", idles, machine.tick_count() - start);
    machine.set_keyboard_handler(nullptr);
    machine.set_frame_source(nullptr);
  } catch (const machine::QuitRequested&) {
    std::printf("window closed\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sdl-host-driver: %s\n", error.what());
    return 1;
  }
  return 0;
}
