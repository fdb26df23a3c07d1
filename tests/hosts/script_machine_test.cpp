#include "hosts/script/script_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/hosts/png_picture.h"
#include "tests/hosts/temp_folder.h"

namespace {

using hosts::script::kPointReadLimitTicks;
using hosts::script::ScriptMachine;
using hosts_test::read_bytes;
using hosts_test::read_text;
using hosts_test::TempFolder;
using machine::MouseMotion;

// An idle of a program that has work at every tick.
void idle_a_tick(machine::Machine& m) {
  m.idle(machine::Until::tick(m.tick_count() + 1));
}

struct KeyboardEvent {
  int code;
  std::uint64_t tick;
  bool operator==(const KeyboardEvent&) const = default;
};

// The game's keyboard interrupt handler: remembers each code and when it came.
class RecordingKeyboard final : public machine::KeyboardHandler {
 public:
  explicit RecordingKeyboard(const ScriptMachine& machine) : machine_(machine) {}
  void keyboard_interrupt(std::uint8_t code) override {
    events.push_back({code, machine_.ticks_since_start()});
  }
  std::vector<KeyboardEvent> events;

 private:
  const ScriptMachine& machine_;
};

// The game's mouse polling: motion in half pixels, clamped, and a poll that moved the pointer
// lasts until the next tick.
struct PointerModel {
  int x2 = 320;
  int y2 = 200;
  std::vector<MouseMotion> motions;

  bool poll(machine::Machine& machine) {
    MouseMotion motion = machine.read_mouse_motion();
    if (motion.dx != 0 || motion.dy != 0) {
      motions.push_back(motion);
      x2 = std::clamp(x2 + motion.dx, 0, 639);
      y2 = std::clamp(y2 + motion.dy, 0, 399);
      std::uint32_t start = machine.tick_count();
      while (machine.tick_count() == start) idle_a_tick(machine);
    }
    return (machine.mouse_buttons() & 1) != 0;
  }
  int x() const { return x2 / 2; }
  int y() const { return y2 / 2; }
};

class TestPicture final : public machine::FrameSource {
 public:
  std::uint64_t frame_generation() const override { return 1; }
  void render_frame(
      std::span<std::uint32_t, machine::kScreenWidth * machine::kScreenHeight> out) const override {
    for (int y = 0; y < machine::kScreenHeight; ++y) {
      for (int x = 0; x < machine::kScreenWidth; ++x)
        out[y * machine::kScreenWidth + x] = colour(x, y);
    }
  }
  static std::uint32_t colour(int x, int y) {
    return static_cast<std::uint32_t>((x % 256) << 16 | y << 8 | 0x5A);
  }
};

class TestInspector final : public machine::Inspector {
 public:
  TestInspector() : record_(hosts_test::pattern_bytes(6654, 11)) {}
  std::string state_json(std::uint64_t ticks) const override {
    return "{\"ticks\": " + std::to_string(ticks) + "}";
  }
  std::span<const std::uint8_t> record() const override { return record_; }
  const std::vector<std::uint8_t>& bytes() const { return record_; }

 private:
  std::vector<std::uint8_t> record_;
};

bool same_motion(MouseMotion a, MouseMotion b) {
  return a.dx == b.dx && a.dy == b.dy;
}

class ScriptMachineTest : public ::testing::Test {
 protected:
  ScriptMachine& start(const std::string& text) {
    hosts::script::ParseResult parsed = hosts::script::parse_script(text, "t.script");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    auto log = std::make_unique<std::ostringstream>();
    sound_log = log.get();
    machine = std::make_unique<ScriptMachine>(std::move(parsed.script), "t.script", files,
                                              std::move(log), messages);
    return *machine;
  }

  // Runs pass() then idle() until the script ends the program; the number of idles that
  // returned.
  template <typename Pass>
  int run_to_end(Pass pass) {
    int passes = 0;
    try {
      for (; passes < 100000; ++passes) {
        pass();
        idle_a_tick(*machine);
      }
    } catch (const machine::QuitRequested&) {
      return passes;
    }
    ADD_FAILURE() << "the script did not end";
    return passes;
  }

  bool ends_at_next_idle() {
    try {
      idle_a_tick(*machine);
    } catch (const machine::QuitRequested&) {
      return true;
    }
    return false;
  }

  TempFolder folder;
  hosts::HostFiles files{{folder.path()}, folder.path()};
  std::ostringstream messages;
  std::ostringstream* sound_log = nullptr;
  std::unique_ptr<ScriptMachine> machine;
};

struct ClockCase {
  const char* script;
  std::uint32_t tick_count;
  machine::TimeOfDay time;
};

TEST_F(ScriptMachineTest, ClockStartsAtTheScriptTimeAndAdvancesOnlyThroughWaits) {
  const ClockCase cases[] = {
      // The clock starts on the first tick whose time of day is the script's or later; a tick
      // is 1573040 / 8640000 hundredths, the BIOS day being read as 24 hours.
      {"", 786520, {12, 0, 0, 0}},
      {"time 00:00:00.00", 0, {0, 0, 0, 0}},
      {"time 07:30:15.42", 491856, {7, 30, 15, 43}},
      {"time 23:59:59.94", 1573039, {23, 59, 59, 94}},
      // No tick of the day reads this late: the clock starts at the next midnight.
      {"time 23:59:59.99", 0, {0, 0, 0, 0}},
      // Five ticks read 27.46 hundredths, rounded down.
      {"time 00:00:00.00\nwait 5", 5, {0, 0, 0, 27}},
      {"time 23:59:59.94\nwait 1", 0, {0, 0, 0, 0}},
      {"time 23:59:59.99\nwait 1", 1, {0, 0, 0, 5}},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptMachine& m = start(c.script);
    EXPECT_EQ(m.ticks_since_start(), 0u);
    while (!ends_at_next_idle()) {
    }
    machine::TimeOfDay t = m.time_of_day();
    EXPECT_EQ(m.tick_count(), c.tick_count);
    EXPECT_EQ(t.hours, c.time.hours);
    EXPECT_EQ(t.minutes, c.time.minutes);
    EXPECT_EQ(t.seconds, c.time.seconds);
    EXPECT_EQ(t.hundredths, c.time.hundredths);
  }
}

TEST_F(ScriptMachineTest, WaitLetsOneTickPassPerIdleThenTheProgramEnds) {
  ScriptMachine& m = start("wait 3");
  std::vector<std::uint64_t> ticks;
  int passes = run_to_end([&] { ticks.push_back(m.ticks_since_start()); });
  // The fourth idle finds the wait done and the script exhausted; the fifth ends the program.
  EXPECT_EQ(passes, 4);
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{0, 1, 2, 3, 3}));
  EXPECT_EQ(m.exit_status(), 0);
}

TEST_F(ScriptMachineTest, EmptyScriptEndsAtTheSecondIdleOrPause) {
  start("# nothing to do\n");
  idle_a_tick(*machine);
  EXPECT_THROW(machine->pause(std::chrono::microseconds(10)), machine::QuitRequested);
  EXPECT_THROW(idle_a_tick(*machine), machine::QuitRequested);
  EXPECT_EQ(machine->ticks_since_start(), 0u);
}

TEST_F(ScriptMachineTest, PauseAdvancesTheClockAndRunsWhatIsDue) {
  ScriptMachine& m = start("time 00:00:00.00\nwait 2\npress");
  // 100 ms is 119318 input clocks: one tick boundary, then two more. The wait begins after the
  // first pause has moved the clock.
  m.pause(std::chrono::milliseconds(100));
  EXPECT_EQ(m.ticks_since_start(), 1u);
  EXPECT_EQ(m.mouse_buttons(), 0);
  m.pause(std::chrono::milliseconds(100));
  EXPECT_EQ(m.ticks_since_start(), 3u);
  // The time of day follows the tick count: three ticks read 16.47 hundredths.
  EXPECT_EQ(m.time_of_day().hundredths, 16);
  EXPECT_EQ(m.mouse_buttons(), 1);
  EXPECT_THROW(idle_a_tick(m), machine::QuitRequested);
  EXPECT_EQ(m.ticks_since_start(), 3u);
}

struct PointCase {
  int start_x2;
  int start_y2;
  int x;
  int y;
};

TEST_F(ScriptMachineTest, PointMovesThePointerThroughTwoReadsBeforeTheNextCommand) {
  const PointCase cases[] = {
      {320, 200, 10, 20}, {0, 0, 319, 199}, {639, 399, 1, 1}, {100, 100, 0, 0}, {0, 399, 160, 0},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "point " << c.x << " " << c.y);
    ScriptMachine& m =
        start("point " + std::to_string(c.x) + " " + std::to_string(c.y) + "\npress\nwait 1");
    PointerModel pointer{c.start_x2, c.start_y2, {}};
    bool pressed = false;
    int pressed_x = -1;
    int pressed_y = -1;
    run_to_end([&] {
      if (pointer.poll(m) && !pressed) {
        pressed = true;
        pressed_x = pointer.x();
        pressed_y = pointer.y();
      }
    });
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed_x, c.x);
    EXPECT_EQ(pressed_y, c.y);
    ASSERT_FALSE(pointer.motions.empty());
    EXPECT_TRUE(same_motion(pointer.motions[0], {-32768, -32768}));
    if (c.x != 0 || c.y != 0) {
      ASSERT_EQ(pointer.motions.size(), 2u);
      EXPECT_EQ(pointer.motions[1].dx, 2 * c.x);
      EXPECT_EQ(pointer.motions[1].dy, 2 * c.y);
    }
  }
}

TEST_F(ScriptMachineTest, ClicksPressAtTheirPixelsAndReleaseBetween) {
  ScriptMachine& m = start("click 100 50\nclick 20 30\nwait 2");
  PointerModel pointer;
  bool was_down = false;
  std::vector<std::pair<int, int>> presses;
  int releases = 0;
  run_to_end([&] {
    bool down = pointer.poll(m);
    if (down && !was_down) presses.emplace_back(pointer.x(), pointer.y());
    if (!down && was_down) ++releases;
    was_down = down;
  });
  EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{100, 50}, {20, 30}}));
  EXPECT_EQ(releases, 2);
}

TEST_F(ScriptMachineTest, PointGivesUpWhenTheProgramNeverReadsTheMouse) {
  ScriptMachine& m = start("wait 1\npoint 5 5\nwait 1");
  int passes = run_to_end([] {});
  EXPECT_EQ(passes, static_cast<int>(kPointReadLimitTicks) + 1);
  EXPECT_EQ(m.ticks_since_start(), 1u + kPointReadLimitTicks);
  EXPECT_EQ(messages.str(),
            "t.script:2: point 5 5: the program did not read the mouse within 1092 ticks\n");
  EXPECT_EQ(m.exit_status(), 1);
}

TEST_F(ScriptMachineTest, MotionAddsUpUntilReadAndSaturates) {
  ScriptMachine& m = start("move 3 -4\nmove 10 10\nwait 1\nmove 30000 0\nmove 30000 -5\nwait 1");
  idle_a_tick(m);
  EXPECT_TRUE(same_motion(m.read_mouse_motion(), {13, 6}));
  EXPECT_TRUE(same_motion(m.read_mouse_motion(), {0, 0}));
  idle_a_tick(m);
  EXPECT_TRUE(same_motion(m.read_mouse_motion(), {32767, -5}));
}

TEST_F(ScriptMachineTest, ButtonFollowsPressAndReleaseAndNoMouseAnswersNothing) {
  ScriptMachine& m = start("press\nwait 1\nrelease\nmove 4 4\nwait 1");
  EXPECT_TRUE(m.mouse_reset());
  idle_a_tick(m);
  EXPECT_EQ(m.mouse_buttons(), 1);
  idle_a_tick(m);
  EXPECT_EQ(m.mouse_buttons(), 0);

  ScriptMachine& without = start("nomouse\nkey a\nwait 1");
  EXPECT_FALSE(without.mouse_reset());
  idle_a_tick(without);
  EXPECT_TRUE(same_motion(without.read_mouse_motion(), {0, 0}));
  EXPECT_EQ(without.mouse_buttons(), 0);
}

TEST_F(ScriptMachineTest, KeysGoToTheHookedHandlerWithTheBreakATickLater) {
  ScriptMachine& m = start("key a\nkey enter\nwait 1");
  RecordingKeyboard keyboard(m);
  EXPECT_EQ(m.set_keyboard_handler(&keyboard), nullptr);
  run_to_end([] {});
  EXPECT_EQ(keyboard.events,
            (std::vector<KeyboardEvent>{{0x1E, 0}, {0x9E, 1}, {0x1C, 1}, {0x9C, 2}}));
  EXPECT_FALSE(m.bios_key_available());
}

TEST_F(ScriptMachineTest, KeysGoToTheBiosBufferAtOnceWhileUnhooked) {
  ScriptMachine& m = start("key a\ntype A1 x\nkey enter\nkey escape\nkey backspace\nwait 1");
  idle_a_tick(m);
  EXPECT_EQ(m.ticks_since_start(), 1u);
  std::vector<std::uint16_t> keys;
  while (m.bios_key_available()) keys.push_back(m.bios_read_key());
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x1E61, 0x1E41, 0x0231, 0x3920, 0x2D78, 0x1C0D,
                                              0x011B, 0x0E08}));
  EXPECT_EQ(m.bios_read_key(), 0);
}

TEST_F(ScriptMachineTest, ScanCodesAndBreaksAreDroppedWhileUnhooked) {
  ScriptMachine& m = start("scan 4c\nkey s\nscan cc\nkey a\nwait 1");
  RecordingKeyboard keyboard(m);
  m.set_keyboard_handler(&keyboard);
  idle_a_tick(m);
  // The game takes the keyboard back from the system between a make and its break.
  EXPECT_EQ(m.set_keyboard_handler(nullptr), &keyboard);
  idle_a_tick(m);
  EXPECT_EQ(keyboard.events, (std::vector<KeyboardEvent>{{0x4C, 0}, {0x1F, 0}}));
  EXPECT_EQ(m.bios_read_key(), 0x1E61);
  EXPECT_FALSE(m.bios_key_available());
}

TEST_F(ScriptMachineTest, SpeakerEventsAreLoggedWithTheirTick) {
  ScriptMachine& m = start("wait 2\nwait 1");
  m.write_port(0x43, 0xB6);
  m.write_port(0x42, 0xA9);
  m.write_port(0x42, 0x04);
  m.write_port(0x61, m.read_port(0x61) | 0x03);
  idle_a_tick(m);
  idle_a_tick(m);
  m.write_port(0x42, 0x97);
  m.write_port(0x42, 0x0A);
  m.write_port(0x61, m.read_port(0x61) & 0xFC);
  m.console_bell();
  idle_a_tick(m);
  m.write_port(0x61, 0x02);
  m.write_port(0x61, 0x00);
  m.write_port(0x20, 0x20);
  EXPECT_EQ(sound_log->str(), "0 on 1193\n2 on 2711\n2 off\n2 bell\n3 click\n");
  EXPECT_EQ(m.exit_status(), 0);
}

TEST_F(ScriptMachineTest, OutputsHoldThePictureStateAndRecordOfTheirMoment) {
  std::string dir = folder.path().string();
  ScriptMachine& m = start("wait 2\nscreenshot " + dir + "/shot.png\nstate " + dir +
                           "/s.json\nwait 1\nrecord " + dir + "/r.mem\nstate " + dir + "/t.json");
  TestPicture picture;
  TestInspector inspector;
  m.set_frame_source(&picture);
  m.set_inspector(&inspector);
  run_to_end([] {});
  EXPECT_EQ(m.exit_status(), 0) << messages.str();

  hosts_test::PngPicture image = hosts_test::read_png(folder / "shot.png");
  ASSERT_EQ(image.width, 320u);
  ASSERT_EQ(image.height, 200u);
  int wrong_pixels = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (image.pixels[y * 320 + x] != TestPicture::colour(x, y)) ++wrong_pixels;
    }
  }
  EXPECT_EQ(wrong_pixels, 0);
  EXPECT_EQ(read_text(folder / "s.json"), "{\"ticks\": 2}\n");
  EXPECT_EQ(read_text(folder / "t.json"), "{\"ticks\": 3}\n");
  EXPECT_EQ(read_bytes(folder / "r.mem"), inspector.bytes());
}

TEST_F(ScriptMachineTest, OutputsThatCannotBeWrittenAreReportedAndTheRunGoesOn) {
  ScriptMachine& bare = start("screenshot a.png\nstate s.json\nrecord r.mem\nwait 1");
  EXPECT_EQ(run_to_end([] {}), 2);
  EXPECT_EQ(messages.str(),
            "t.script:1: cannot write screenshot a.png: the program shows no picture yet\n"
            "t.script:2: cannot write state s.json: the program reports no state\n"
            "t.script:3: cannot write record r.mem: the program reports no state\n");
  EXPECT_EQ(bare.exit_status(), 1);

  messages.str("");
  std::string missing = (folder / "missing").string();
  ScriptMachine& m = start("\nscreenshot " + missing + "/a.png\nstate " + missing +
                           "/s.json\nrecord " + missing + "/r.mem\nwait 1");
  TestPicture picture;
  TestInspector inspector;
  m.set_frame_source(&picture);
  m.set_inspector(&inspector);
  EXPECT_EQ(run_to_end([] {}), 2);
  EXPECT_EQ(m.ticks_since_start(), 1u);
  EXPECT_EQ(messages.str(), "t.script:2: cannot write screenshot " + missing +
                                "/a.png\nt.script:3: cannot write state " + missing +
                                "/s.json\nt.script:4: cannot write record " + missing + "/r.mem\n");
  EXPECT_EQ(m.exit_status(), 1);
}

TEST_F(ScriptMachineTest, FactoryReadsTheScriptAndOpensTheSoundLog) {
  hosts::HostOptions options;
  options.program_name = "game-ega";
  std::string error;

  options.script = folder / "absent.script";
  EXPECT_EQ(hosts::script::make_script_machine(options, files, messages, error), nullptr);
  EXPECT_EQ(error, "game-ega: cannot read the script " + options.script->string() +
                       ": No such file or directory");

  hosts_test::write_bytes(folder / "bad.script",
                          {'w', 'a', 'i', 't', ' ', '1', '\n', 'j', 'u', 'm', 'p', '\n'});
  options.script = folder / "bad.script";
  EXPECT_EQ(hosts::script::make_script_machine(options, files, messages, error), nullptr);
  EXPECT_EQ(error, "game-ega: " + options.script->string() + ":2: unknown command 'jump'");

  hosts_test::write_bytes(folder / "good.script", {'w', 'a', 'i', 't', ' ', '1', '\n'});
  options.script = folder / "good.script";
  options.sound_log = folder / "missing" / "sound.log";
  EXPECT_EQ(hosts::script::make_script_machine(options, files, messages, error), nullptr);
  EXPECT_EQ(error, "game-ega: cannot write the sound log " + options.sound_log->string());

  options.sound_log = folder / "sound.log";
  std::unique_ptr<ScriptMachine> m =
      hosts::script::make_script_machine(options, files, messages, error);
  ASSERT_NE(m, nullptr) << error;
  idle_a_tick(*m);
  m->console_bell();
  idle_a_tick(*m);
  EXPECT_THROW(idle_a_tick(*m), machine::QuitRequested);
  EXPECT_EQ(m->exit_status(), 0);
  EXPECT_EQ(read_text(folder / "sound.log"), "1 bell\n");
}

TEST_F(ScriptMachineTest, PassEndsAnIdleWithoutTimePassingAndAQuickClickIsSeenOnce) {
  ScriptMachine& m = start("buttons 1\nbuttons 0\npass\nbuttons 6\npass\nwait 1\nquit\nwait 5");
  // The program polls: its read before the click and the one after are in the same tick.
  EXPECT_EQ(m.mouse_buttons(), 0);
  idle_a_tick(m);
  EXPECT_EQ(m.ticks_since_start(), 0u);
  EXPECT_EQ(m.mouse_buttons(), 1);
  EXPECT_EQ(m.mouse_buttons(), 0);
  idle_a_tick(m);
  EXPECT_EQ(m.ticks_since_start(), 0u);
  EXPECT_EQ(m.mouse_buttons(), 6);
  EXPECT_EQ(m.mouse_buttons(), 6);
  idle_a_tick(m);
  EXPECT_EQ(m.ticks_since_start(), 1u);
  EXPECT_THROW(idle_a_tick(m), machine::QuitRequested);
  EXPECT_EQ(m.ticks_since_start(), 1u);
}

TEST_F(ScriptMachineTest, KeystrokesGoToTheBiosBufferOnlyWhileUnhooked) {
  ScriptMachine& m = start("keystroke 1C0D\nwait 1\nkeystroke 011B\nwait 1");
  idle_a_tick(m);
  RecordingKeyboard keyboard(m);
  m.set_keyboard_handler(&keyboard);
  idle_a_tick(m);
  idle_a_tick(m);
  EXPECT_EQ(m.bios_read_key(), 0x1C0D);
  EXPECT_FALSE(m.bios_key_available());
  EXPECT_TRUE(keyboard.events.empty());
}

// What a program polling the machine sees: the tick and the buttons at each idle's return, the
// scan codes its handler got, and the keystrokes it read.
struct Observed {
  std::vector<std::string> events;
  bool operator==(const Observed&) const = default;
};

class ObservingKeyboard final : public machine::KeyboardHandler {
 public:
  explicit ObservingKeyboard(Observed& observed) : observed_(observed) {}
  void keyboard_interrupt(std::uint8_t code) override {
    observed_.events.push_back("scan " + std::to_string(code));
  }

 private:
  Observed& observed_;
};

Observed observe(ScriptMachine& m) {
  Observed seen;
  ObservingKeyboard keyboard(seen);
  PointerModel pointer;
  try {
    for (int turn = 0; turn < 200; ++turn) {
      // The handler is the game's in the menus and the system's while a name is typed.
      m.set_keyboard_handler(turn < 12 ? &keyboard : nullptr);
      bool down = pointer.poll(m);
      while (m.bios_key_available())
        seen.events.push_back("key " + std::to_string(m.bios_read_key()));
      seen.events.push_back(std::to_string(m.ticks_since_start()) + " " + std::to_string(down) +
                            " at " + std::to_string(pointer.x()) + "," +
                            std::to_string(pointer.y()));
      if (turn % 3 == 0) m.pause(std::chrono::milliseconds(20));
      idle_a_tick(m);
    }
  } catch (const machine::QuitRequested&) {
    seen.events.push_back("quit");
  }
  return seen;
}

// A script of every kind of command, recorded and replayed: the replay's program sees exactly
// what the first one saw, idle for idle.
TEST_F(ScriptMachineTest, ARecordingReplaysToWhatTheProgramSaw) {
  hosts::HostOptions options;
  options.program_name = "game-ega";
  options.version = "9.9";
  std::string error;
  hosts_test::write_text(folder / "first.script",
                         "time 09:30:00.00\nwait 2\nclick 10 20\nkey s\nmove 7 -3\npress\n"
                         "release\nwait 3\nscan 4c\nwait 1\nscan cc\nwait 6\ntype ab\n"
                         "keystroke 1C0D\nbuttons 5\nwait 2\nbuttons 0\nwait 1\n");
  options.script = folder / "first.script";
  options.record_script = folder / "recording.script";
  std::unique_ptr<ScriptMachine> first =
      hosts::script::make_script_machine(options, files, messages, error);
  ASSERT_NE(first, nullptr) << error;
  Observed original = observe(*first);
  EXPECT_EQ(first->exit_status(), 0);

  options.script = options.record_script;
  options.record_script.reset();
  std::unique_ptr<ScriptMachine> replay =
      hosts::script::make_script_machine(options, files, messages, error);
  ASSERT_NE(replay, nullptr) << error;
  EXPECT_EQ(observe(*replay), original) << read_text(folder / "recording.script");
  EXPECT_EQ(replay->exit_status(), 0);
  EXPECT_EQ(
      read_text(folder / "recording.script").rfind("recorded game-ega 9.9 09:30:00.01 mouse\n", 0),
      0u);
}

// A crash leaves the recording's last line unfinished: the replay goes up to the line before
// and says where it stopped.
TEST_F(ScriptMachineTest, ACutOffRecordingReplaysItsWholeLinesAndSaysWhereItStopped) {
  hosts::HostOptions options;
  options.program_name = "game-ega";
  hosts_test::write_text(folder / "cut.script",
                         "recorded game-ega 1 12:00:00.00 mouse\nwait 3\nbuttons 1\nwai");
  options.script = folder / "cut.script";
  std::string error;
  std::unique_ptr<ScriptMachine> m =
      hosts::script::make_script_machine(options, files, messages, error);
  ASSERT_NE(m, nullptr) << error;
  int idles = 0;
  std::uint16_t buttons = 0;
  try {
    for (; idles < 100; ++idles) {
      buttons |= m->mouse_buttons();
      idle_a_tick(*m);
    }
  } catch (const machine::QuitRequested&) {
  }
  EXPECT_EQ(m->ticks_since_start(), 3u);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(m->exit_status(), 0);
  EXPECT_EQ(messages.str(),
            options.script->string() +
                ":4: the recording is cut off in this line; it was replayed up to line 3\n");
}

// A program with work of its own every `beat` ticks (none when 0): it rings the bell and notes
// each beat and everything the script gives it, with the tick it saw it at. Idling with its true
// deadline must give exactly the run of idling tick by tick.
class BeatingProgram final : public machine::KeyboardHandler {
 public:
  BeatingProgram(ScriptMachine& machine, std::uint32_t beat) : machine_(machine), beat_(beat) {}

  // The notes of the whole run, and how many idles it took.
  std::pair<std::vector<std::string>, int> run(bool tick_by_tick) {
    machine_.set_keyboard_handler(this);
    std::uint32_t next_beat = machine_.tick_count() + beat_;
    std::uint16_t buttons = 0;
    int idles = 0;
    try {
      for (;; ++idles) {
        MouseMotion motion = machine_.read_mouse_motion();
        if (motion.dx != 0 || motion.dy != 0) {
          note("motion " + std::to_string(motion.dx) + " " + std::to_string(motion.dy));
        }
        if (machine_.mouse_buttons() != buttons) {
          buttons = machine_.mouse_buttons();
          note("buttons " + std::to_string(buttons));
        }
        while (machine_.bios_key_available())
          note("key " + std::to_string(machine_.bios_read_key()));
        if (beat_ != 0 && machine_.tick_count() == next_beat % machine::kTicksPerDay) {
          note("beat");
          machine_.console_bell();
          next_beat += beat_;
        }
        machine::Until until =
            beat_ == 0 ? machine::Until::input() : machine::Until::tick(next_beat);
        if (tick_by_tick) until = machine::Until::tick(machine_.tick_count() + 1);
        machine_.idle(until);
      }
    } catch (const machine::QuitRequested&) {
    }
    machine_.set_keyboard_handler(nullptr);
    return {notes_, idles};
  }

  void keyboard_interrupt(std::uint8_t code) override { note("scan " + std::to_string(code)); }

 private:
  void note(const std::string& what) {
    notes_.push_back(std::to_string(machine_.ticks_since_start()) + " " + what);
  }

  ScriptMachine& machine_;
  std::uint32_t beat_;
  std::vector<std::string> notes_;
};

// DIR in a script stands for the test's folder.
struct JumpCase {
  const char* script;
  std::uint32_t beat;
};

TEST_F(ScriptMachineTest, IdlingToTheDeadlineGivesTheTickByTickRun) {
  const JumpCase cases[] = {
      {"wait 100\nstate DIR/a.json\nwait 3\nstate DIR/b.json", 0},
      {"wait 100\nstate DIR/a.json\nwait 3\nstate DIR/b.json", 7},
      {"move 4 0\nwait 10\npress\nwait 5\nrelease\nwait 40\nkey a\nwait 9\nstate DIR/s.json", 6},
      {"move 4 0\nwait 10\npress\nwait 5\nrelease\nwait 40\nkey a\nwait 9\nstate DIR/s.json", 0},
      {"wait 3\npoint 10 20\nwait 30\nclick 5 5\nscan 48\nwait 18\nscan C8\nwait 4\nstate "
       "DIR/s.json",
       19},
      {"wait 3\npoint 10 20\nwait 30\nclick 5 5\nscan 48\nwait 18\nscan C8\nwait 4\nstate "
       "DIR/s.json",
       0},
      // Across midnight, where the tick count goes back to 0.
      {"time 23:59:58.00\nwait 30\nstate DIR/after.json\nwait 20", 18},
      {"time 23:59:59.90\nwait 1\nstate DIR/after.json\nwait 5", 2},
      {"wait 1573040\nstate DIR/day.json\nwait 2", 1000},
      {"wait 1573040\nstate DIR/day.json\nwait 2", 0},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.script << " beat " << c.beat);
    std::vector<std::string> runs[2];
    std::string sounds[2];
    std::string states[2];
    for (bool tick_by_tick : {true, false}) {
      std::string script = c.script;
      for (std::size_t at = script.find("DIR"); at != std::string::npos; at = script.find("DIR")) {
        script.replace(at, 3, folder.path().string());
      }
      ScriptMachine& m = start(script);
      TestInspector inspector;
      m.set_inspector(&inspector);
      BeatingProgram program(m, c.beat);
      auto [notes, idles] = program.run(tick_by_tick);
      // The log goes with the machine's end.
      sounds[tick_by_tick] = sound_log->str();
      EXPECT_EQ(m.exit_status(), 0);
      runs[tick_by_tick] = notes;
      for (const char* name : {"a.json", "b.json", "s.json", "after.json", "day.json"}) {
        if (std::filesystem::exists(folder.path() / name)) {
          states[tick_by_tick] += std::string(name) + read_text(folder.path() / name);
          std::filesystem::remove(folder.path() / name);
        }
      }
      // A day of waiting for input only passes in one idle, not one per tick.
      if (!tick_by_tick && c.beat == 0) {
        EXPECT_LT(idles, 40);
      }
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(sounds[0], sounds[1]);
    EXPECT_EQ(states[0], states[1]);
    EXPECT_FALSE(states[0].empty());
  }
}

// The disk errors go to the game's critical-error handler once it has installed one; every other
// failure of a save, and a disk error with no handler to show it, is a line of the host's
// messages (standard error, under the program's name).
class RecordingCriticalErrors final : public machine::CriticalErrorHandler {
 public:
  void critical_error(machine::CriticalError error) override { errors.push_back(error); }
  std::vector<machine::CriticalError> errors;
};

TEST(HostMachineFiles, DiskErrorsGoToTheGamesHandlerAndOtherFailuresToStandardError) {
  using machine::CriticalError;
  using machine::FileArea;
  TempFolder folder;
  hosts::HostFiles files{{folder.path()}, folder.path() / "gone"};
  std::ostringstream messages;
  ScriptMachine m(hosts::script::parse_script("wait 1\n", "t.script").script, "t.script", files,
                  nullptr, messages);
  RecordingCriticalErrors handler;

  EXPECT_EQ(m.create_file(FileArea::kSaves, "A.mem"), machine::kNoFile);
  std::string unhandled = messages.str();
  EXPECT_EQ(unhandled.find("cannot save A.mem in "), 0u) << unhandled;
  EXPECT_EQ(unhandled.back(), '\n');

  EXPECT_EQ(m.set_critical_error_handler(&handler), nullptr);
  messages.str("");
  std::string name;
  EXPECT_EQ(m.create_file(FileArea::kSaves, "A.mem"), machine::kNoFile);
  EXPECT_FALSE(m.find_first(FileArea::kSaves, "*.mem", name));
  EXPECT_EQ(m.open_file(FileArea::kSaves, "A.mem"), machine::kNoFile);
  EXPECT_EQ(m.open_file(FileArea::kArtwork, "A.mem"), machine::kNoFile);
  EXPECT_EQ(messages.str(), "");
  EXPECT_EQ(handler.errors, (std::vector<CriticalError>{CriticalError::kDriveNotReady,
                                                        CriticalError::kDriveNotReady,
                                                        CriticalError::kDriveNotReady}));
  EXPECT_EQ(m.set_critical_error_handler(nullptr), &handler);
}

}  // namespace
