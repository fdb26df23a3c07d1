// Measures a program in a real window on the X display of $DISPLAY (bench/window_bench.sh gives
// it a virtual one):
//   window_bench startup RUNS PROGRAM [ARGUMENTS...]
//     the time from exec to the first picture in the program's window (any pixel not black in a
//     few rows read back from the server), each run and their median;
//   window_bench pointer SECONDS PROGRAM [ARGUMENTS...]
//     the share of one core the program uses while the pointer circles over its window at
//     POINTER_HZ moves a second (default 125, a common mouse's report rate), after WARM_UP
//     seconds (default 5: past the title pictures); then the program is asked to end and the
//     lines of its standard error that hold "stats" are printed. RUNS runs (default 3) and the
//     median share.
// The window is found by its title: the game's, or another program's file name.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/window_driver.h"

namespace {

namespace driver = window_driver;

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kSampledRows = 16;
constexpr auto kStartLimit = std::chrono::seconds(30);

double environment_number(const char* name, double fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atof(value) : fallback;
}

// User and system time of all the threads of a process, in seconds.
double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t after_name = text.rfind(')');
  if (after_name == std::string::npos) return 0;
  std::istringstream fields(text.substr(after_name + 2));
  std::string field;
  // Fields 3 to 13 come before utime (14) and stime (15).
  for (int i = 3; i <= 13; ++i) fields >> field;
  double user = 0;
  double system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The program's window as it is now (none: 0).
Window window_titled(Display* display, const std::string& title) {
  return driver::find_window(display, title, driver::Seconds(0));
}

driver::Process launch(const std::vector<std::string>& command) {
  return driver::Process(command[0], std::vector<std::string>(command.begin() + 1, command.end()),
                         {});
}

bool shows_a_picture(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.width <= 0) {
    return false;
  }
  for (int row = 1; row <= kSampledRows; ++row) {
    int y = attributes.height * row / (kSampledRows + 1);
    XImage* strip = XGetImage(display, window, 0, y, static_cast<unsigned>(attributes.width), 1,
                              AllPlanes, ZPixmap);
    if (strip == nullptr) continue;
    bool lit = false;
    for (int x = 0; x < attributes.width && !lit; ++x) lit = XGetPixel(strip, x, 0) != 0;
    XDestroyImage(strip);
    if (lit) return true;
  }
  return false;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string title_of(const std::string& program) {
  std::string name = std::filesystem::path(program).filename().string();
  if (name == "game-ega") return "Swap Tiles";
  if (name == "game-cga") return "Swap Tiles (4 colours)";
  return name;
}

int startup(Display* display, int runs, const std::vector<std::string>& command) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    Clock::time_point start = Clock::now();
    driver::Process child = launch(command);
    std::optional<double> shown;
    while (!shown && Clock::now() - start < kStartLimit && child.running()) {
      // Looked up each time: a window may be made again under the same title (SDL does so to
      // give it another visual).
      Window window = window_titled(display, title_of(command[0]));
      if (window != 0 && shows_a_picture(display, window)) {
        shown = Milliseconds(Clock::now() - start).count();
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
    }
    if (!shown) {
      std::fprintf(stderr, "window_bench: no picture from %s\n", command[0].c_str());
      return 1;
    }
    std::printf("run %d: first picture after %.1f ms\n", run + 1, *shown);
    times.push_back(*shown);
  }
  std::printf("exec to first picture: median %.1f ms of %d runs\n", median(times), runs);
  return 0;
}

std::optional<double> pointer_run(Display* display, double seconds,
                                  const std::vector<std::string>& command) {
  double rate = environment_number("POINTER_HZ", 125);
  double warm_up = environment_number("WARM_UP", 5);
  driver::Process child = launch(command);
  Window window = driver::find_window(display, title_of(command[0]), kStartLimit);
  if (window == 0) {
    std::fprintf(stderr, "window_bench: no window from %s\n", command[0].c_str());
    return std::nullopt;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(warm_up));
  // The window of the warm-up's end: SDL may have made it again meanwhile.
  window = window_titled(display, title_of(command[0]));
  driver::Geometry where = window != 0 ? driver::geometry(display, window) : driver::Geometry{};
  if (where.width <= 0) {
    std::fprintf(stderr, "window_bench: the window of %s went away\n", command[0].c_str());
    return std::nullopt;
  }
  // A circle over most of the window, once every two seconds.
  double centre_x = where.x + where.width / 2.0;
  double centre_y = where.y + where.height / 2.0;
  double radius = std::min(where.width, where.height) * 0.4;
  auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / rate));

  double cpu_before = cpu_seconds(child.pid());
  Clock::time_point measure_start = Clock::now();
  Clock::time_point next = measure_start;
  long moves = 0;
  while (Clock::now() - measure_start < std::chrono::duration<double>(seconds)) {
    double angle = std::chrono::duration<double>(Clock::now() - measure_start).count() * M_PI;
    XTestFakeMotionEvent(display, -1, static_cast<int>(centre_x + radius * std::cos(angle)),
                         static_cast<int>(centre_y + radius * std::sin(angle)), CurrentTime);
    XFlush(display);
    ++moves;
    next += period;
    std::this_thread::sleep_until(next);
  }
  double cpu = cpu_seconds(child.pid()) - cpu_before;
  double elapsed = std::chrono::duration<double>(Clock::now() - measure_start).count();
  if (!child.running()) {
    std::fprintf(stderr, "window_bench: %s ended while measured\n", command[0].c_str());
    return std::nullopt;
  }
  child.stop();
  std::printf("cpu %.2f s over %.1f s with %ld pointer moves: %.2f%% of one core\n", cpu, elapsed,
              moves, 100 * cpu / elapsed);
  for (const std::string& line : child.error_lines()) {
    if (line.find("stats") != std::string::npos) std::printf("  %s\n", line.c_str());
  }
  return 100 * cpu / elapsed;
}

int pointer(Display* display, double seconds, const std::vector<std::string>& command) {
  int runs = std::max(1, static_cast<int>(environment_number("RUNS", 3)));
  std::vector<double> shares;
  for (int run = 0; run < runs; ++run) {
    std::optional<double> share = pointer_run(display, seconds, command);
    if (!share) return 1;
    shares.push_back(*share);
  }
  std::printf("cpu with the pointer moving: median %.2f%% of one core of %d runs\n", median(shares),
              runs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: %s startup RUNS PROGRAM [ARGUMENTS...]\n"
                 "       %s pointer SECONDS PROGRAM [ARGUMENTS...]\n",
                 argv[0], argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_bench: cannot open the display (DISPLAY is not set?)\n");
    return 1;
  }
  XSetErrorHandler(&driver::ignore_x_error);
  std::string mode = argv[1];
  std::vector<std::string> command(argv + 3, argv + argc);
  int status = 2;
  if (mode == "startup") {
    status = startup(display, std::max(1, std::atoi(argv[2])), command);
  } else if (mode == "pointer") {
    status = pointer(display, std::max(1.0, std::atof(argv[2])), command);
  } else {
    std::fprintf(stderr, "window_bench: unknown mode %s\n", mode.c_str());
  }
  XCloseDisplay(display);
  return status;
}
