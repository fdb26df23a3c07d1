// The real game in a real window on a virtual display: what its window shows, where the system
// cursor goes, fullscreen and back, the window's size, and a start without any display. Waits
// are generous and nothing is timed: a loaded machine only makes the tests slower.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/ega/game_ega.h"
#include "display/programs.h"
#include "harness/window_driver.h"
#include "hosts/common/view_geometry.h"
#include "tests/hosts/png_picture.h"

namespace {

namespace driver = window_driver;
using driver::Seconds;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
constexpr Seconds kStartLimit{90};
constexpr Seconds kChangeLimit{60};
// A program under test, its window's title, and the desktop entry its window belongs to. The
// Windows build's tests run these tests on its programs under Wine: GAME_TEST_RUNNER then names
// Wine and GAME_TEST_EGA_PROGRAM (for game-ega; GAME_TEST_CGA_PROGRAM for game-cga) the program
// it runs.
struct Program {
  std::string name;
  std::string title;
  std::string path;
  std::string desktop_file;
};

// The program built from this row of the programs' table, with its desktop entry.
Program program_of(const display::ProgramDescription& program) {
  return {program.name, program.window_title, std::string(GAME_PROGRAM_DIR) + "/" + program.name,
          std::string(GAME_DESKTOP_DIR) + "/" + program.desktop_id + ".desktop"};
}

const Program kGameEga = program_of(display::ega::kGameEga);

std::vector<Program> every_program() {
  std::vector<Program> programs;
  for (const display::ProgramDescription* program : display::kPrograms) {
    programs.push_back(program_of(*program));
  }
  return programs;
}

void PrintTo(const Program& p, std::ostream* os) {
  *os << p.name;
}

using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

std::unique_ptr<driver::Process> launch(const Program& program, std::vector<std::string> arguments,
                                        const Environment& environment) {
  const char* runner = std::getenv("GAME_TEST_RUNNER");
  std::string variable =
      "GAME_TEST_" + program.name.substr(program.name.find('-') + 1) + "_PROGRAM";
  std::transform(variable.begin(), variable.end(), variable.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const char* windows_program = std::getenv(variable.c_str());
  if (runner == nullptr || windows_program == nullptr) {
    return std::make_unique<driver::Process>(program.path, arguments, environment);
  }
  arguments.insert(arguments.begin(), windows_program);
  return std::make_unique<driver::Process>(runner, arguments, environment);
}

// The desktop's libraries (D-Bus, the X and GL drivers) keep memory past the end that a
// sanitizer build would report as leaks; the program's own leaks are the scenario tests' to
// find, which run the whole program in-process.
Environment with_system_leaks_ignored(Environment environment) {
  const char* options = std::getenv("ASAN_OPTIONS");
  std::string value = options != nullptr && *options != '\0' ? std::string(options) + ":" : "";
  environment.emplace_back("ASAN_OPTIONS", value + "detect_leaks=0");
  return environment;
}

// The 320 x 200 picture as 0x00RRGGBB values.
using Frame = std::vector<std::uint32_t>;

// The main menu as the script host shows it, its pointer at (160, 100) where the game starts
// it: the window must show the same picture.
const Frame& menu_reference_of(const Program& program) {
  static std::map<std::string, Frame> frames;
  auto [at, added] = frames.try_emplace(program.name);
  if (!added) return at->second;
  at->second = [&] {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("window-test-" + program.name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::path script = folder / "menu.script";
    std::filesystem::path shot = folder / "menu.png";
    std::ofstream(script) << "wait 100\nscreenshot " << shot.string() << "\n";
    std::unique_ptr<driver::Process> run = launch(program, {"--script", script.string()}, {});
    std::optional<int> status = run->wait_for_exit(kStartLimit);
    Frame pixels;
    if (status == 0) pixels = hosts_test::read_png(shot).pixels;
    std::filesystem::remove_all(folder);
    return pixels;
  }();
  return at->second;
}

bool near_colour(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(difference) > 24) return false;
  }
  return true;
}

struct Comparison {
  int compared = 0;
  int different = 0;
  // Within the pointer's area at (160, 100).
  int different_at_pointer = 0;
  bool bars_black = true;

  bool same_picture() const {
    return compared > 10000 && different * 100 <= compared && bars_black;
  }
};

std::ostream& operator<<(std::ostream& os, const Comparison& c) {
  return os << c.different << " of " << c.compared << " pixels differ, " << c.different_at_pointer
            << " at the pointer, bars " << (c.bars_black ? "black" : "not black");
}

// Samples the window at the middle of each game pixel of the 4:3 picture. Pixels next to one
// of another colour are left out: the smoothing to the window's size may blend them.
Comparison compare(const driver::Image& window, const Frame& reference) {
  Comparison result;
  if (window.width <= 0 || reference.size() != 320u * 200u) return result;
  hosts::Rect picture = hosts::picture_rect({window.width, window.height});
  auto at = [&](int x, int y) { return reference[static_cast<std::size_t>(y * 320 + x)]; };
  for (int y = 1; y < 199; ++y) {
    for (int x = 1; x < 319; ++x) {
      std::uint32_t colour = at(x, y);
      bool uniform = true;
      for (int dy = -1; dy <= 1 && uniform; ++dy) {
        for (int dx = -1; dx <= 1 && uniform; ++dx) uniform = at(x + dx, y + dy) == colour;
      }
      if (!uniform) continue;
      int sx = picture.x + static_cast<int>((x + 0.5) * picture.w / 320);
      int sy = picture.y + static_cast<int>((y + 0.5) * picture.h / 200);
      ++result.compared;
      if (!near_colour(window.at(sx, sy), colour)) {
        ++result.different;
        if (x >= 150 && x < 176 && y >= 92 && y < 116) ++result.different_at_pointer;
      }
    }
  }
  for (int y = 0; y < window.height; y += 7) {
    for (int x = 0; x < picture.x; x += 3) {
      if (window.at(x, y) != 0 || window.at(window.width - 1 - x, y) != 0) {
        result.bars_black = false;
      }
    }
  }
  return result;
}

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_unique<driver::VirtualDisplay>(kScreenWidth, kScreenHeight);
    if (!screen->running()) GTEST_SKIP() << "no virtual display: " << screen->error();
    ASSERT_EQ(menu_reference().size(), 320u * 200u) << "the script host gave no menu picture";
  }

  const Frame& menu_reference() const { return menu_reference_of(program_); }

  // Starts the game in a window and waits for its main menu; `path` runs another build of the
  // program.
  void start(const std::vector<std::string>& arguments, const char* path = nullptr) {
    Environment environment = with_system_leaks_ignored({{"DISPLAY", screen->name()},
                                                         {"SDL_VIDEODRIVER", std::nullopt},
                                                         {"WAYLAND_DISPLAY", std::nullopt}});
    game = path != nullptr ? std::make_unique<driver::Process>(path, arguments, environment)
                           : launch(program_, arguments, environment);
    window = driver::find_window(x(), program_.title, kStartLimit);
    ASSERT_NE(window, 0u) << "no window appeared; the game said: " << game->error_output();
    ASSERT_TRUE(wait_for_menu(kStartLimit)) << compare(shown(), menu_reference());
    driver::focus(x(), window);
  }

  // The window is looked up again meanwhile: SDL may replace the first one it opens with one
  // that suits its renderer.
  bool wait_for_menu(Seconds limit) {
    return driver::wait_until(
        [&] {
          window = driver::find_window(x(), program_.title, Seconds(0));
          return window != 0 && compare(shown(), menu_reference()).same_picture();
        },
        limit);
  }

  driver::Image shown() const { return driver::capture(x(), window); }
  // What the player sees there: the window's own picture, or what another left on the screen.
  driver::Image seen() const { return driver::capture_screen_at(x(), window); }
  // Until the screen shows the main menu in the window, the pointer where it starts (the cursor
  // is put over that point first, wherever the window has gone).
  bool menu_seen_whole() {
    driver::Geometry g = where();
    driver::move_pointer(x(), g.x + 320, g.y + 240);
    return driver::wait_until(
        [&] {
          Comparison c = compare(seen(), menu_reference());
          return c.same_picture() && c.different_at_pointer == 0;
        },
        kChangeLimit);
  }
  driver::Geometry where() const { return driver::geometry(x(), window); }
  Display* x() const { return screen->x(); }

  void press(KeySym key) {
    driver::key(x(), key, true);
    driver::key(x(), key, false);
  }

  // Closing the window quits; the game says nothing on its way but, without a sound device,
  // that the sound is off.
  void close_and_expect_a_quiet_end() {
    driver::close_window(x(), window);
    EXPECT_EQ(game->wait_for_exit(kChangeLimit), 0);
    std::vector<std::string> lines = game->error_lines();
    const std::string sound_off = program_.name + ": sound is off (";
    std::erase_if(lines, [&](const std::string& line) { return line.rfind(sound_off, 0) == 0; });
    EXPECT_TRUE(lines.empty()) << game->error_output();
    EXPECT_LE(game->error_lines().size(), 1u) << game->error_output();
  }

  std::unique_ptr<driver::VirtualDisplay> screen;
  std::unique_ptr<driver::Process> game;
  Window window = 0;
  Program program_ = kGameEga;
};

// The window of every program shows the picture its script host shows.
class BothProgramsWindow : public GameWindowTest, public ::testing::WithParamInterface<Program> {
 protected:
  void SetUp() override {
    program_ = GetParam();
    GameWindowTest::SetUp();
  }
};

INSTANTIATE_TEST_SUITE_P(Programs, BothProgramsWindow, ::testing::ValuesIn(every_program()),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           return info.param.name.substr(5);
                         });

TEST_P(BothProgramsWindow, TheMainMenuFillsTheWindowAndClosingItQuits) {
  start({"--scale", "2"});
  driver::Geometry g = where();
  EXPECT_EQ(g.width, 640);
  EXPECT_EQ(g.height, 480);
  close_and_expect_a_quiet_end();
}

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value of a "Key=value" line of a desktop entry; empty when there is none.
std::string desktop_entry_value(const std::filesystem::path& file, const std::string& key) {
  std::istringstream lines(file_text(file));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "";
}

// A dock finds the desktop entry of a window by its class, and shows the entry's name and icon;
// the window itself carries the same name and an icon of its own.
TEST_P(BothProgramsWindow, TheWindowIsNamedAndIconnedAsItsDesktopEntry) {
  start({"--scale", "2"});
  EXPECT_EQ(driver::title(x(), window), program_.title);
  std::string entry_class = desktop_entry_value(program_.desktop_file, "StartupWMClass");
  EXPECT_EQ(entry_class, std::filesystem::path(program_.desktop_file).stem().string());
  EXPECT_EQ(driver::window_class(x(), window), std::make_pair(entry_class, entry_class));
  EXPECT_EQ(desktop_entry_value(program_.desktop_file, "Name"), program_.title);
  EXPECT_EQ(driver::icon_width(x(), window), 64);
  close_and_expect_a_quiet_end();
}

// The keypad takes the game's pointer into the corners; the hidden system cursor goes along to
// the window point over it, and the mouse then goes on from there.
TEST_F(GameWindowTest, KeypadMovesTakeTheSystemCursorAlong) {
  start({"--scale", "2"});
  driver::Geometry g = where();
  struct Corner {
    KeySym key;
    int x;
    int y;
  };
  // Half pixel (639, 0) lies under window point (639, 0), (0, 399) under (0, 479).
  for (Corner corner : {Corner{XK_KP_9, 639, 0}, Corner{XK_KP_1, 0, 479}}) {
    driver::key(x(), corner.key, true);
    bool arrived = driver::wait_until(
        [&] {
          return driver::pointer_on_screen(x()) ==
                 std::pair<int, int>(g.x + corner.x, g.y + corner.y);
        },
        kChangeLimit);
    driver::key(x(), corner.key, false);
    auto [cursor_x, cursor_y] = driver::pointer_on_screen(x());
    EXPECT_TRUE(arrived) << "the cursor is at " << cursor_x - g.x << ", " << cursor_y - g.y
                         << " of the window";
  }
  // Back to the middle with the mouse: the pointer is where the script host starts it.
  driver::move_pointer(x(), g.x + 320, g.y + 240);
  EXPECT_TRUE(driver::wait_until(
      [&] {
        Comparison c = compare(shown(), menu_reference());
        return c.same_picture() && c.different_at_pointer == 0;
      },
      kChangeLimit))
      << compare(shown(), menu_reference());
  close_and_expect_a_quiet_end();
}

// Without a window manager the switch comes without a size event; the picture must still be
// whole and centred with black bars, and whole again back in the window.
TEST_F(GameWindowTest, FullscreenShowsTheWholePictureCentredAndBack) {
  start({"--scale", "2"});
  press(XK_F11);
  bool fullscreen = driver::wait_until(
      [&] {
        driver::Geometry g = where();
        return g.width == kScreenWidth && g.height == kScreenHeight &&
               compare(shown(), menu_reference()).same_picture();
      },
      kChangeLimit);
  EXPECT_TRUE(fullscreen) << where().width << " x " << where().height << ": "
                          << compare(shown(), menu_reference());
  press(XK_F11);
  bool windowed = driver::wait_until(
      [&] {
        driver::Geometry g = where();
        return g.width == 640 && g.height == 480 &&
               compare(shown(), menu_reference()).same_picture();
      },
      kChangeLimit);
  EXPECT_TRUE(windowed) << where().width << " x " << where().height << ": "
                        << compare(shown(), menu_reference());
  close_and_expect_a_quiet_end();
}

TEST_F(GameWindowTest, StartingInFullscreenCoversTheDisplay) {
  start({"--fullscreen"});
  driver::Geometry g = where();
  EXPECT_EQ(g.width, kScreenWidth);
  EXPECT_EQ(g.height, kScreenHeight);
  close_and_expect_a_quiet_end();
}

// Without a compositing window manager the display keeps no copy of a covered window: when
// another window closes over the game, and the pointer moves on at once, the game must send its
// whole picture, not only the pointer's trail, or what the closed window left stays on the
// screen.
TEST_F(GameWindowTest, AWindowClosedOverItWhileThePointerMovesLeavesNothingBehind) {
  start({"--scale", "2"});
  driver::Geometry g = where();
  for (int round = 0; round < 3; ++round) {
    driver::PlainWindow other(x(), {g.x + 200, g.y + 120, 320, 240}, 0xFF0000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int step = 0; step < 80; ++step) {
      if (step == 40) other.close();
      driver::move_pointer(x(), g.x + 40 + (step % 20) * 6, g.y + 80 + step * 3);
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
  }
  EXPECT_TRUE(menu_seen_whole()) << compare(seen(), menu_reference());
  close_and_expect_a_quiet_end();
}

// The path of a program on PATH; empty when there is none.
std::filesystem::path on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// A window manager (without compositing) that comes, goes away and comes back while the game
// runs: the window is framed, handed back to the display, then framed again, and each time shows
// its whole picture, not black with the pointer's patch.
TEST_F(GameWindowTest, AWindowManagerComingAndGoingLeavesTheWholePicture) {
  std::filesystem::path openbox = on_path("openbox");
  ASSERT_FALSE(openbox.empty()) << "no openbox (scripts/install-deps.sh --tests installs it)";
  start({"--scale", "2"});
  auto manage = [&] {
    auto manager = std::make_unique<driver::Process>(openbox, std::vector<std::string>{},
                                                     Environment{{"DISPLAY", screen->name()}});
    EXPECT_TRUE(driver::wait_until([&] { return driver::framed(x(), window); }, kStartLimit))
        << manager->error_output();
    return manager;
  };
  std::unique_ptr<driver::Process> manager = manage();
  EXPECT_TRUE(menu_seen_whole()) << "framed: " << compare(seen(), menu_reference());
  manager->stop();
  EXPECT_TRUE(driver::wait_until([&] { return !driver::framed(x(), window); }, kChangeLimit));
  EXPECT_TRUE(menu_seen_whole()) << "with the manager gone: " << compare(seen(), menu_reference());

  manager = manage();
  for (int step = 0; step < 200; ++step) {
    driver::Geometry g = where();
    driver::move_pointer(x(), g.x + 40 + (step % 20) * 6, g.y + 80 + step % 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(menu_seen_whole()) << "with the manager back: " << compare(seen(), menu_reference());
  close_and_expect_a_quiet_end();
}

TEST_F(GameWindowTest, AScaleTooLargeForTheDesktopIsCutDownAndSaidSo) {
  start({"--scale", "16"});
  driver::Geometry g = where();
  EXPECT_LE(g.width, kScreenWidth);
  EXPECT_LE(g.height, kScreenHeight);
  EXPECT_EQ(g.width * 3, g.height * 4);
  std::string said = game->error_output();
  EXPECT_NE(said.find("--scale 16"), std::string::npos) << said;
  driver::close_window(x(), window);
  EXPECT_EQ(game->wait_for_exit(kChangeLimit), 0);
}

// A player's session, with the game's input as the X server gives it: clicks at game pixels.
class RecordedSession : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    folder =
        std::filesystem::temp_directory_path() / ("recorded-session-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    for (const char* name : {"window", "replay"}) {
      std::filesystem::create_directories(folder / name / "saves");
    }
    recording = folder / "session.script";
  }
  void TearDown() override {
    if (!HasFailure() && !folder.empty()) std::filesystem::remove_all(folder);
  }

  std::pair<int, int> on_screen(int x, int y) const {
    driver::Geometry g = where();
    hosts::Rect picture = hosts::picture_rect({g.width, g.height});
    return {g.x + picture.x + static_cast<int>((x + 0.5) * picture.w / 320),
            g.y + picture.y + static_cast<int>((y + 0.5) * picture.h / 200)};
  }

  // The recording is the game's own account of what it was handed: a line is there once the
  // game has taken the input and called the machine again, flushed before the window host
  // sleeps.
  int recorded(std::string_view start) const {
    std::istringstream lines(file_text(recording));
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.starts_with(start) ? 1 : 0;
    return count;
  }

  // Does `act`, then waits until the game has taken input that the recording writes as a line
  // starting with one of `starts`.
  void until_taken(const std::function<void()>& act,
                   std::initializer_list<std::string_view> starts) {
    // Once a step has failed the rest would only time out: every wait returns at once.
    if (HasFatalFailure()) return;
    auto count = [&] {
      int sum = 0;
      for (std::string_view start : starts) sum += recorded(start);
      return sum;
    };
    const int before = count();
    act();
    ASSERT_TRUE(driver::wait_until([&] { return count() > before; }, kChangeLimit))
        << "the game never took the input; the recording is " << recording;
  }

  // Until the picture has stood still for longer than a pressed widget's pause (4 ticks,
  // 220 ms), which draws nothing and eats the keys typed during it: the screen that follows has
  // been drawn, and a key typed after this reaches it.
  void settle() {
    if (HasFatalFailure()) return;
    driver::Image before = shown();
    auto still_since = std::chrono::steady_clock::now();
    driver::wait_until(
        [&] {
          driver::Image now = shown();
          if (now.pixels != before.pixels) {
            before = std::move(now);
            still_since = std::chrono::steady_clock::now();
          }
          return std::chrono::steady_clock::now() - still_since > kLongerThanAPause;
        },
        kChangeLimit);
  }

  // Until the picture changes by itself (the clock showing another second).
  void until_the_picture_changes() {
    if (HasFatalFailure()) return;
    const driver::Image before = shown();
    EXPECT_TRUE(driver::wait_until([&] { return shown().pixels != before.pixels; }, kChangeLimit));
  }

  // Until the window shows a disk prompt: the picture one colour but for two lines of text. The
  // game empties its keyboard buffer just before it waits for the prompt's key, and the prompt
  // shows in that wait; a key typed earlier is lost.
  void until_a_disk_prompt() {
    if (HasFatalFailure()) return;
    auto one_colour = [&] {
      const driver::Image image = shown();
      const hosts::Rect picture = hosts::picture_rect({image.width, image.height});
      std::map<std::uint32_t, int> counts;
      int most = 0;
      for (int y = picture.y; y < picture.y + picture.h && y < image.height; ++y) {
        for (int x = picture.x; x < picture.x + picture.w && x < image.width; ++x) {
          most = std::max(most, ++counts[image.at(x, y)]);
        }
      }
      return most > 0 && most * 10 >= picture.w * picture.h * 9;
    };
    ASSERT_TRUE(driver::wait_until(one_colour, kChangeLimit)) << "no disk prompt came";
  }

  // A click where the game reads neither the pointer nor the buttons (a disk prompt): nothing
  // to wait for; the X server hands it over before anything typed after it.
  void unread_click(int x, int y) {
    auto [sx, sy] = on_screen(x, y);
    driver::move_pointer(this->x(), sx, sy);
    driver::button(this->x(), 1, true);
    driver::button(this->x(), 1, false);
  }

  void point_at(int x, int y) {
    auto [sx, sy] = on_screen(x, y);
    if (std::pair(sx, sy) == driver::pointer_on_screen(this->x())) return;
    until_taken([&] { driver::move_pointer(this->x(), sx, sy); }, {"move "});
  }

  void press_and_release(int x, int y) {
    point_at(x, y);
    until_taken([&] { driver::button(this->x(), 1, true); }, {"buttons 1"});
    until_taken([&] { driver::button(this->x(), 1, false); }, {"buttons 0"});
  }

  void click(int x, int y) {
    press_and_release(x, y);
    settle();
  }

  // Down and up at once, well within one of the game's polls.
  void quick_click(int x, int y) {
    point_at(x, y);
    until_taken(
        [&] {
          driver::button(this->x(), 1, true);
          driver::button(this->x(), 1, false);
        },
        {"buttons 0"});
    settle();
  }

  // A key, down and up; the game is handed it as scan codes or, while a name is typed, as a
  // keystroke.
  void type(KeySym key) {
    until_taken([&] { press(key); }, {"scan ", "keystroke "});
  }

  // The outputs of a run in `name`, and its command line.
  std::vector<std::string> outputs(const std::string& name) const {
    std::filesystem::path at = folder / name;
    return {"--save-dir",         (at / "saves").string(),
            "--sound-log",        (at / "sound.log").string(),
            "--final-record",     (at / "final.mem").string(),
            "--final-screenshot", (at / "final.png").string()};
  }

  static constexpr std::chrono::milliseconds kLongerThanAPause{400};

  std::filesystem::path folder;
  std::filesystem::path recording;
};

// Menus, settings (the reserve, the compaction help, the clock), a game with swaps, a quick
// click, undo, a spare tile placed, a compaction, the clock running, a name typed into the save
// dialog, clicks on the two disk prompts that must have no effect, with the sound on; then the
// window closed. The script host's replay of the recording
// ends with the same record, picture, sound log and saved game; and the recording cut short in
// the middle of a line replays up to its last whole line, saying so.
TEST_F(RecordedSession, ReplaysHeadlessToTheSameEnd) {
  std::vector<std::string> arguments = outputs("window");
  arguments.insert(arguments.end(), {"--scale", "2", "--record-script", recording.string()});
  start(arguments);

  click(118, 60);  // setup
  click(232, 39);  // the compaction help
  click(150, 66);  // the reserve
  click(232, 66);  // the clock
  click(300, 85);  // on to the colours
  click(300, 80);  // back to the main menu
  click(70, 60);   // play
  click(36, 27);
  click(52, 43);
  click(100, 100);
  quick_click(68, 59);
  click(230, 100);  // undo
  click(215, 140);  // a spare tile, then a cell for it
  click(36, 27);
  click(230, 120);  // the compaction
  until_the_picture_changes();
  click(280, 100);  // end: back to the main menu
  click(158, 60);   // save: the save disk's prompt
  until_a_disk_prompt();
  // A click on the prompt, which reads no button: it must not choose the row under the pointer.
  unread_click(158, 60);
  type(XK_space);
  settle();
  // The name field: once its button's pause is over its cursor blinks, so the picture never
  // stands still; the second change is a blink.
  press_and_release(100, 187);
  until_the_picture_changes();
  until_the_picture_changes();
  for (KeySym key : {XK_r, XK_e, XK_c}) type(key);
  type(XK_Return);
  settle();
  click(135, 155);  // ok: the program disk's prompt
  until_a_disk_prompt();
  unread_click(230, 60);  // where the main menu's quit button comes: it must not quit
  type(XK_space);
  settle();
  ASSERT_TRUE(game->running()) << "the click on the prompt quit the main menu";
  driver::close_window(x(), window);
  ASSERT_EQ(game->wait_for_exit(kChangeLimit), 0) << game->error_output();

  ASSERT_TRUE(std::filesystem::exists(folder / "window" / "saves" / "REC.mem"))
      << "the save did not happen: " << file_text(recording);
  std::vector<std::string> replay_arguments = outputs("replay");
  replay_arguments.insert(replay_arguments.begin(), {"--script", recording.string()});
  std::unique_ptr<driver::Process> replay =
      launch(program_, replay_arguments, with_system_leaks_ignored({}));
  ASSERT_EQ(replay->wait_for_exit(kChangeLimit), 0) << replay->error_output();
  for (const char* output : {"final.mem", "final.png", "sound.log", "saves/REC.mem"}) {
    SCOPED_TRACE(output);
    std::string played = file_text(folder / "window" / output);
    EXPECT_FALSE(played.empty());
    EXPECT_TRUE(played == file_text(folder / "replay" / output))
        << "the replay differs; the recording is " << recording;
  }
  EXPECT_NE(file_text(folder / "window" / "sound.log").find(" on "), std::string::npos);

  // Cut in the middle of a line, as a crash would leave it.
  std::string whole = file_text(recording);
  std::size_t cut = whole.size() / 2;
  while (whole[cut - 1] == '\n' || whole[cut] == '\n') ++cut;
  std::size_t whole_lines = static_cast<std::size_t>(
      std::count(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut), '\n'));
  std::filesystem::path cut_recording = folder / "cut.script";
  std::ofstream(cut_recording, std::ios::binary) << whole.substr(0, cut);
  std::unique_ptr<driver::Process> cut_replay =
      launch(program_, {"--script", cut_recording.string()}, with_system_leaks_ignored({}));
  EXPECT_EQ(cut_replay->wait_for_exit(kChangeLimit), 0);
  // A Windows program ends its lines of text with a carriage return too.
  std::string said = cut_replay->error_output();
  std::erase(said, '\r');
  EXPECT_EQ(said, "game-ega: " + cut_recording.string() + ":" + std::to_string(whole_lines + 1) +
                      ": the recording is cut off in this line; it was replayed up to line " +
                      std::to_string(whole_lines) + "\n");
}

// A session played with a game controller (a virtual one in the game's process, driven through
// a FIFO): the D-pad and the stick move the pointer, the south button swaps tiles, the pad is
// unplugged and plugged again in the middle of the game, the east button answers the disk
// prompts and the D-pad types the save's name.
class PadSession : public RecordedSession {
 protected:
  void SetUp() override {
    RecordedSession::SetUp();
    if (IsSkipped()) return;
    fifo = folder / "pad.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  }

  void start_with_pad(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--pad-commands", fifo.string()});
    start(arguments, PAD_GAME_PROGRAM);
    if (HasFatalFailure()) return;
    commands.open(fifo);
  }

  void send(const std::string& command) { commands << command << std::endl; }
  // Held long enough for a loaded machine's host to read the pad between.
  void press(const std::string& button) {
    send("press " + button);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    send("release " + button);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  // A click at the game pixel with the mouse pointing and the pad's south button pressing.
  void south_click(int x, int y) {
    point_at(x, y);
    press("south");
    settle();
  }

  // The hidden system cursor, which the pad's moves take along, in the window's coordinates.
  std::pair<int, int> cursor() const {
    driver::Geometry g = where();
    auto [cx, cy] = driver::pointer_on_screen(x());
    return {cx - g.x, cy - g.y};
  }
  // The cursor's places, from now until `done` is true of one of them.
  std::vector<std::pair<int, int>> track(const std::function<bool(std::pair<int, int>)>& done) {
    std::vector<std::pair<int, int>> places{cursor()};
    driver::wait_until(
        [&] {
          std::pair<int, int> now = cursor();
          if (now != places.back()) places.push_back(now);
          return done(now);
        },
        kChangeLimit);
    return places;
  }

  std::filesystem::path fifo;
  std::ofstream commands;
};

TEST_F(PadSession, PlaysAndReplaysHeadlessToTheSameEnd) {
  std::filesystem::path recording = folder / "session.script";
  std::vector<std::string> arguments = outputs("window");
  arguments.insert(arguments.end(), {"--scale", "2", "--record-script", recording.string()});
  start_with_pad(arguments);
  ASSERT_FALSE(HasFatalFailure());
  send("plug");

  // The D-pad is the keypad: held right, the pointer gains 3 half pixels a tick over the last
  // step, up to the edge. At this scale a window column is a half pixel. The pad is opened at the
  // host's next wake-up, maybe after the press.
  int from = cursor().first;
  send("press right");
  std::vector<std::pair<int, int>> places = track([](auto place) { return place.first == 639; });
  send("release right");
  std::set<int> keypad_steps = {639};
  for (int k = 0, x2 = from; x2 < 639; ++k, x2 += 3 * k) keypad_steps.insert(x2);
  for (auto [px, py] : places) {
    EXPECT_TRUE(keypad_steps.count(px)) << px << " is not a step of the keypad from " << from;
    EXPECT_EQ(py, places.front().second);
  }
  EXPECT_GE(places.size(), 8u);

  // The stick: 24 half pixels a tick at full deflection, 6 half way past the dead zone.
  for (auto [deflection, step] : {std::pair{-1.0, 24}, std::pair{-0.6252, 6}}) {
    int start_x = cursor().first;
    send("stick " + std::to_string(deflection) + " 0");
    places = track([&](auto place) { return place.first <= start_x - 10 * step; });
    send("stick 0 0");
    for (auto [px, py] : places) EXPECT_EQ((start_x - px) % step, 0) << px << " from " << start_x;
    EXPECT_GE(places.size(), 5u) << step;
  }
  // Start toggles fullscreen, and back; the D-pad above made sure that the pad is open.
  press("start");
  EXPECT_TRUE(driver::wait_until([&] { return where().width == kScreenWidth; }, kChangeLimit))
      << where().width;
  press("start");
  ASSERT_TRUE(driver::wait_until([&] { return where().width == 640; }, kChangeLimit));
  settle();

  click(70, 60);  // play, with the mouse
  driver::Image board = shown();
  south_click(36, 27);
  EXPECT_NE(shown().pixels, board.pixels) << "the south button swapped nothing";

  // Unplugged with the D-pad held down: the pointer stops, and a pad plugged in again moves it.
  point_at(150, 100);
  send("press down");
  ASSERT_TRUE(driver::wait_until([&] { return cursor().second > 300; }, kChangeLimit));
  send("unplug");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::pair<int, int> stopped = cursor();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_EQ(cursor(), stopped) << "the pointer went on after the pad was unplugged";
  send("plug");
  send("press up");
  EXPECT_TRUE(
      driver::wait_until([&] { return cursor().second < stopped.second - 50; }, kChangeLimit));
  send("release up");
  settle();
  south_click(52, 43);
  south_click(280, 100);  // end: back to the main menu
  south_click(158, 60);   // save: the save disk's prompt
  press("east");
  settle();
  south_click(100, 187);  // the name field
  for (const char* button : {"up", "right", "up", "right", "down"}) press(button);
  press("south");  // as Enter
  settle();
  south_click(135, 155);  // ok: the program disk's prompt
  press("east");
  settle();
  driver::close_window(x(), window);
  ASSERT_EQ(game->wait_for_exit(kChangeLimit), 0) << game->error_output();
  EXPECT_EQ(game->error_output().find("pad_game"), std::string::npos) << game->error_output();

  ASSERT_TRUE(std::filesystem::exists(folder / "window" / "saves" / "AB9.mem"))
      << "the name was not typed: " << file_text(recording);
  std::vector<std::string> replay_arguments = outputs("replay");
  replay_arguments.insert(replay_arguments.begin(), {"--script", recording.string()});
  driver::Process replay(program_.path, replay_arguments, with_system_leaks_ignored({}));
  ASSERT_EQ(replay.wait_for_exit(kChangeLimit), 0) << replay.error_output();
  for (const char* output : {"final.mem", "final.png", "sound.log", "saves/AB9.mem"}) {
    SCOPED_TRACE(output);
    std::string played = file_text(folder / "window" / output);
    EXPECT_FALSE(played.empty());
    EXPECT_TRUE(played == file_text(folder / "replay" / output))
        << "the replay differs; the recording is " << recording;
  }
}

struct NoDisplayCase {
  const char* name;
  std::optional<std::string> display;
  const char* said;
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) {
  *os << c.name;
}

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

// Over a remote shell, or with a display that has gone: the game ends at once with one line
// that says why and how to run it without a window, instead of running unseen.
TEST_P(NoDisplay, EndsAtOnceSayingWhyAndPointingToScripts) {
  driver::Process game(kGameEga.path, {},
                       with_system_leaks_ignored({{"DISPLAY", GetParam().display},
                                                  {"SDL_VIDEODRIVER", std::nullopt},
                                                  {"WAYLAND_DISPLAY", std::nullopt},
                                                  {"XDG_RUNTIME_DIR", std::nullopt}}));
  EXPECT_EQ(game.wait_for_exit(kStartLimit), 1);
  std::vector<std::string> lines = game.error_lines();
  ASSERT_EQ(lines.size(), 1u) << game.error_output();
  EXPECT_EQ(lines[0], std::string("game-ega: ") + GetParam().said +
                          "; --script FILE runs the game without a window");
}

INSTANTIATE_TEST_SUITE_P(
    Starts, NoDisplay,
    ::testing::Values(NoDisplayCase{"DisplayUnset", std::nullopt,
                                    "no display (DISPLAY and WAYLAND_DISPLAY "
                                    "are not set)"},
                      NoDisplayCase{"DisplayGone", ":9999", "could not open the display :9999"}),
    [](const ::testing::TestParamInfo<NoDisplayCase>& info) { return info.param.name; });

}  // namespace
