#include "harness/window_driver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace window_driver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollPeriod = std::chrono::milliseconds(20);
// A loaded machine may take a while to start a server.
constexpr Seconds kServerStartLimit{60};
constexpr Seconds kStopLimit{10};

std::vector<char*> pointers_to(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Ends a child we started: politely, then for good. Its exit status, -1 for a signal.
int stop(pid_t pid) {
  if (pid <= 0) return -1;
  ::kill(pid, SIGTERM);
  int status = 0;
  if (!wait_until([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, kStopLimit)) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<std::string> read_line(int descriptor, Seconds limit) {
  std::string line;
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(limit);
  while (Clock::now() < deadline) {
    pollfd ready{descriptor, POLLIN, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (::poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
    char c = 0;
    ssize_t n = ::read(descriptor, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    if (c == '\n') return line;
    line += c;
  }
  return std::nullopt;
}

std::string window_name(Display* display, Window window) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return "";
  std::string text = name;
  XFree(name);
  return text;
}

int channel_shift(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

int ignore_x_error(Display*, XErrorEvent*) {
  return 0;
}

bool wait_until(const std::function<bool()>& done, Seconds limit) {
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(limit);
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollPeriod);
  }
}

VirtualDisplay::VirtualDisplay(int width, int height) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) {
    error_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  std::vector<std::string> words = {
      "Xvfb",      "-displayfd", std::to_string(pipe_ends[1]),
      "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
      "-nolisten", "tcp",        "-noreset"};
  std::vector<char*> argv = pointers_to(words);
  server_ = ::fork();
  if (server_ == 0) {
    ::close(pipe_ends[0]);
    int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    ::execvp("Xvfb", argv.data());
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  if (server_ < 0) {
    ::close(pipe_ends[0]);
    error_ = std::string("fork: ") + std::strerror(errno);
    return;
  }
  // The server writes its display number once it accepts clients.
  std::optional<std::string> number = read_line(pipe_ends[0], kServerStartLimit);
  ::close(pipe_ends[0]);
  if (!number || number->empty()) {
    error_ = "Xvfb did not start (is the xvfb package installed? scripts/install-deps.sh --tests)";
    return;
  }
  name_ = ":" + *number;
  XSetErrorHandler(&ignore_x_error);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) error_ = "cannot connect to Xvfb on " + name_;
}

VirtualDisplay::~VirtualDisplay() {
  if (display_ != nullptr) XCloseDisplay(display_);
  stop(server_);
}

Process::Process(
    const std::filesystem::path& program, const std::vector<std::string>& arguments,
    const std::vector<std::pair<std::string, std::optional<std::string>>>& environment) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string text = *entry;
    std::size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : environment) {
    if (value) {
      variables[name] = *value;
    } else {
      variables.erase(name);
    }
  }
  std::vector<std::string> env_words;
  for (const auto& [name, value] : variables) env_words.push_back(name + "=" + value);
  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = pointers_to(words);
  std::vector<char*> envp = pointers_to(env_words);

  std::string pattern = (std::filesystem::temp_directory_path() / "game-stderr-XXXXXX").string();
  int error_descriptor = ::mkstemp(pattern.data());
  error_file_ = pattern;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(error_descriptor, STDERR_FILENO);
    int quiet = ::open("/dev/null", O_RDWR);
    ::dup2(quiet, STDIN_FILENO);
    ::dup2(quiet, STDOUT_FILENO);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(error_descriptor);
}

Process::~Process() {
  stop();
  std::error_code ignored;
  std::filesystem::remove(error_file_, ignored);
}

std::optional<int> Process::wait_for_exit(Seconds limit) {
  if (status_ || pid_ <= 0) return status_;
  int status = 0;
  if (wait_until([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, limit)) {
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return status_;
}

bool Process::running() {
  return !wait_for_exit(Seconds(0)).has_value();
}

void Process::stop() {
  if (status_ || pid_ <= 0) return;
  status_ = window_driver::stop(pid_);
}

std::string Process::error_output() const {
  std::ifstream in(error_file_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Process::error_lines() const {
  std::vector<std::string> lines;
  std::istringstream in(error_output());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

namespace {

// The viewable window of that title at or below `window`; a window manager puts each top-level
// window into a frame of its own.
Window viewable_window_titled(Display* display, Window window, const std::string& title,
                              int depth) {
  XWindowAttributes attributes;
  if (window_name(display, window) == title &&
      XGetWindowAttributes(display, window, &attributes) != 0 &&
      attributes.map_state == IsViewable) {
    return window;
  }
  if (depth == 0) return 0;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    found = viewable_window_titled(display, children[i], title, depth - 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

Window find_window(Display* display, const std::string& title, Seconds limit) {
  Window found = 0;
  wait_until(
      [&] {
        found = viewable_window_titled(display, DefaultRootWindow(display), title, 3);
        return found != 0;
      },
      limit);
  return found;
}

Geometry geometry(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return {};
  Geometry g;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &g.x, &g.y, &child);
  g.width = attributes.width;
  g.height = attributes.height;
  return g;
}

namespace {

// The rectangle of `from` at (x, y) of that size.
Image capture_area(Display* display, Window from, int x, int y, int width, int height) {
  Image image;
  if (width <= 0 || height <= 0) return image;
  XImage* shot = XGetImage(display, from, x, y, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (shot == nullptr) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width * height));
  int red = channel_shift(shot->red_mask);
  int green = channel_shift(shot->green_mask);
  int blue = channel_shift(shot->blue_mask);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      unsigned long value = XGetPixel(shot, column, row);
      image.pixels[static_cast<std::size_t>(row * width + column)] = static_cast<std::uint32_t>(
          ((value & shot->red_mask) >> red) << 16 | ((value & shot->green_mask) >> green) << 8 |
          ((value & shot->blue_mask) >> blue));
    }
  }
  XDestroyImage(shot);
  return image;
}

}  // namespace

Image capture(Display* display, Window window) {
  Geometry g = geometry(display, window);
  return capture_area(display, window, 0, 0, g.width, g.height);
}

Image capture_screen_at(Display* display, Window window) {
  Geometry g = geometry(display, window);
  return capture_area(display, DefaultRootWindow(display), g.x, g.y, g.width, g.height);
}

void focus(Display* display, Window window) {
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
}

void key(Display* display, KeySym key, bool pressed) {
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), pressed ? True : False, CurrentTime);
  XSync(display, False);
}

void move_pointer(Display* display, int screen_x, int screen_y) {
  XTestFakeMotionEvent(display, -1, screen_x, screen_y, CurrentTime);
  XSync(display, False);
}

void button(Display* display, unsigned button, bool pressed) {
  XTestFakeButtonEvent(display, button, pressed ? True : False, CurrentTime);
  XSync(display, False);
}

std::pair<int, int> pointer_on_screen(Display* display) {
  Window root = 0;
  Window child = 0;
  int x = 0;
  int y = 0;
  int window_x = 0;
  int window_y = 0;
  unsigned buttons = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &window_x, &window_y,
                &buttons);
  return {x, y};
}

void close_window(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

std::string title(Display* display, Window window) {
  return window_name(display, window);
}

std::pair<std::string, std::string> window_class(Display* display, Window window) {
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint) == 0) return {};
  std::pair<std::string, std::string> names{hint.res_name != nullptr ? hint.res_name : "",
                                            hint.res_class != nullptr ? hint.res_class : ""};
  if (hint.res_name != nullptr) XFree(hint.res_name);
  if (hint.res_class != nullptr) XFree(hint.res_class);
  return names;
}

namespace {

// The first `length` values of a window's property of that type, as the X library hands format 32
// over: as longs. Empty when the window has no such property.
std::vector<long> long_property(Display* display, Window window, const char* name, long length,
                                Atom of_type) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, length, False,
                         of_type, &type, &format, &count, &left, &data) != Success ||
      data == nullptr) {
    return {};
  }
  std::vector<long> values;
  if (format == 32) {
    const long* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
  }
  XFree(data);
  return values;
}

}  // namespace

int icon_width(Display* display, Window window) {
  // Width, height, then the pixels.
  std::vector<long> icon = long_property(display, window, "_NET_WM_ICON", 2, XA_CARDINAL);
  return icon.size() >= 2 ? static_cast<int>(icon[0]) : 0;
}

bool framed(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return false;
  if (children != nullptr) XFree(children);
  return parent != root;
}

bool window_manager_running(Display* display) {
  return long_property(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", 1,
                       XA_WINDOW)
             .size() == 1;
}

PlainWindow::PlainWindow(Display* display, Geometry where, std::uint32_t colour)
    : display_(display) {
  XSetWindowAttributes attributes{};
  attributes.background_pixel = colour;
  // Placed where asked, over everything, as a pop-up would be.
  attributes.override_redirect = True;
  window_ = XCreateWindow(display, DefaultRootWindow(display), where.x, where.y,
                          static_cast<unsigned>(where.width), static_cast<unsigned>(where.height),
                          0, CopyFromParent, InputOutput, CopyFromParent,
                          CWBackPixel | CWOverrideRedirect, &attributes);
  XMapRaised(display, window_);
  XSync(display, False);
}

PlainWindow::~PlainWindow() {
  close();
}

void PlainWindow::close() {
  if (window_ == 0) return;
  XDestroyWindow(display_, window_);
  XSync(display_, False);
  window_ = 0;
}

}  // namespace window_driver
