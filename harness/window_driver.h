// Runs the real game in the window host on a virtual display (Xvfb), feeds it input as the X
// server's test extension does for a real keyboard and mouse, and reads back what its window
// shows. Used by the window tests and the window benchmark.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace window_driver {

using Seconds = std::chrono::duration<double>;

// An X error handler that lets every error pass: a request on a window that is going away, or a
// capture of one partly off the screen, then gives an empty answer instead of ending the caller.
int ignore_x_error(Display* display, XErrorEvent* error);

// Calls `done` every few milliseconds until it is true or the time is up; true when it was.
bool wait_until(const std::function<bool()>& done, Seconds limit);

// A private X server with one screen, for as long as the object lives.
class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // False, with the reason in error(), when the server could not be started.
  bool running() const { return display_ != nullptr; }
  const std::string& error() const { return error_; }
  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }
  Display* x() const { return display_; }

 private:
  pid_t server_ = -1;
  std::string name_;
  std::string error_;
  Display* display_ = nullptr;
};

// One run of a program, with its standard error kept in a file.
class Process {
 public:
  // `environment`: variables to set (a value) or to remove (nullopt) for the program.
  Process(const std::filesystem::path& program, const std::vector<std::string>& arguments,
          const std::vector<std::pair<std::string, std::optional<std::string>>>& environment);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // The exit status, once the program has ended within the time given (-1 for a signal).
  std::optional<int> wait_for_exit(Seconds limit);
  // Still running: neither ended nor stopped.
  bool running();
  // Asks the program to end as a desktop would (SIGTERM), then for good after a while, and
  // waits for it.
  void stop();
  pid_t pid() const { return pid_; }
  std::string error_output() const;
  // Standard error line by line.
  std::vector<std::string> error_lines() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::filesystem::path error_file_;
};

struct Geometry {
  int x = 0;  // of the top-left corner, on the screen
  int y = 0;
  int width = 0;
  int height = 0;
};

// What a window shows, one 0x00RRGGBB value per pixel.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The top-level window of that title, once it is on screen; 0 when none came within the time.
Window find_window(Display* display, const std::string& title, Seconds limit);
Geometry geometry(Display* display, Window window);
Image capture(Display* display, Window window);
// What the screen shows where the window is, whatever window that is.
Image capture_screen_at(Display* display, Window window);

// The input of a user: keys by their key symbol, the mouse on the screen.
void focus(Display* display, Window window);
void key(Display* display, KeySym key, bool pressed);
void move_pointer(Display* display, int screen_x, int screen_y);
// button: 1 left, 2 middle, 3 right.
void button(Display* display, unsigned button, bool pressed);
std::pair<int, int> pointer_on_screen(Display* display);
// As a window manager's close button does.
void close_window(Display* display, Window window);

// How the desktop knows a window: its title, its class hint (the instance and the class), and
// the width of the first picture of its icon (0 without one).
std::string title(Display* display, Window window);
std::pair<std::string, std::string> window_class(Display* display, Window window);
int icon_width(Display* display, Window window);
// Whether a window manager has put the window into a frame of its own.
bool framed(Display* display, Window window);
// Whether a window manager has taken over the display (it names its own check window on the
// root window, as managers of the desktop's standards do).
bool window_manager_running(Display* display);

// Another program's window, filled with one colour (0x00RRGGBB), shown on top of the others
// at that place of the screen until it is closed.
class PlainWindow {
 public:
  PlainWindow(Display* display, Geometry where, std::uint32_t colour);
  ~PlainWindow();
  PlainWindow(const PlainWindow&) = delete;
  PlainWindow& operator=(const PlainWindow&) = delete;
  void close();

 private:
  Display* display_;
  Window window_ = 0;
};

}  // namespace window_driver
