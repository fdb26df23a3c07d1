// The SDL machine on SDL's headless drivers, with input put into SDL's event queue.
#include "hosts/sdl/sdl_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "hosts/common/key_map.h"
#include "hosts/common/script_recorder.h"
#include "hosts/script/script_machine.h"
#include "hosts/sdl/sdl_audio.h"
#include "hosts/sdl/sdl_test_events.h"

namespace hosts::sdl {
namespace {

namespace events = test_events;

class RecordingHandler : public machine::KeyboardHandler {
 public:
  void keyboard_interrupt(std::uint8_t scan_code) override { codes.push_back(scan_code); }
  std::vector<std::uint8_t> codes;
};

class CountingFrames : public machine::FrameSource {
 public:
  std::uint64_t frame_generation() const override { return generation; }
  void render_frame(
      std::span<std::uint32_t, machine::kScreenWidth * machine::kScreenHeight> out) const override {
    ++renders;
    std::fill(out.begin(), out.end(), 0x00FF8000);
  }

  std::uint64_t generation = 1;
  mutable int renders = 0;
};

class SdlMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    options.program_name = "sdl-machine-test";
    // A 640 x 480 window: one window pixel is half a game pixel.
    options.scale = 2;
    try {
      machine = std::make_unique<SdlMachine>(options, files);
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << "no headless SDL video: " << error.what();
    }
  }

  // An idle of a game that has work at the next tick.
  void idle_a_tick() { machine->idle(machine::Until::tick(machine->tick_count() + 1)); }

  // Idles until the game would see this many codes, at most a few times per code.
  void idle_until_codes(std::size_t count) {
    for (int i = 0; i < 20 && handler.codes.size() < count; ++i) idle_a_tick();
  }

  HostOptions options;
  HostFiles files{{std::filesystem::temp_directory_path()}, std::filesystem::temp_directory_path()};
  std::unique_ptr<SdlMachine> machine;
  RecordingHandler handler;
};

using Codes = std::vector<std::uint8_t>;

TEST_F(SdlMachineTest, TickCountAndTimeOfDayComeFromTheWallClock) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  machine::TimeOfDay time = machine->time_of_day();
  std::uint32_t ticks = machine->tick_count();
  long seconds = time.hours * 3600L + time.minutes * 60L + time.seconds;
  long wall = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
  if (wall < 86395) {
    EXPECT_NEAR(seconds, wall, 2);
  }
  double seconds_from_ticks = ticks * double{machine::kPitClocksPerTick} / machine::kPitHz;
  EXPECT_NEAR(seconds_from_ticks, seconds + time.hundredths / 100.0, 0.1);
}

TEST_F(SdlMachineTest, IdleBlocksUntilTheNextTick) {
  for (int round = 0; round < 3; ++round) {
    std::uint32_t start = machine->tick_count();
    int idles = 0;
    while (machine->tick_count() == start && idles < 1000) {
      idle_a_tick();
      ++idles;
    }
    // A wake-up for a new second may come first; a spinning idle would run out the count.
    EXPECT_LE(idles, 10) << round;
    EXPECT_NE(machine->tick_count(), start);
  }
}

// A held-back present or a window event may end an idle early, and the caller idles again; but
// a host that woke at every tick would need six idles for these six ticks.
TEST_F(SdlMachineTest, IdleSleepsThroughToItsDeadline) {
  for (int i = 0; i < 3; ++i) idle_a_tick();
  std::uint32_t start = machine->tick_count();
  int idles = 0;
  while (machine->tick_count() - start < 6 && idles < 100) {
    machine->idle(machine::Until::tick(start + 6));
    ++idles;
  }
  EXPECT_EQ(machine->tick_count() - start, 6u);
  EXPECT_LE(idles, 3);
}

TEST_F(SdlMachineTest, IdleForInputOnlySleepsPastTheTicksUntilTheInput) {
  machine->set_keyboard_handler(&handler);
  for (int i = 0; i < 3; ++i) idle_a_tick();
  std::uint32_t start = machine->tick_count();
  // About six ticks later, from another thread, as the window system's events come.
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(330));
    events::push_key(usb::kKeypad8, true);
  });
  int idles = 0;
  while (handler.codes.empty() && idles < 100) {
    machine->idle(machine::Until::input());
    ++idles;
  }
  typist.join();
  EXPECT_EQ(handler.codes, (Codes{0x48}));
  EXPECT_GE(machine->tick_count() - start, 5u);
  EXPECT_LE(idles, 3);
  machine->set_keyboard_handler(nullptr);
}

TEST_F(SdlMachineTest, KeysReachTheHandlerOneEventPerIdle) {
  EXPECT_EQ(machine->set_keyboard_handler(&handler), nullptr);
  events::push_key(usb::kKeypad5, true);
  events::push_key(usb::kKeypad5, true, true);
  events::push_key(usb::kKeypad5, false);
  events::push_key(usb::kUp, true);
  // The game polls between make and break, so a short press is never lost.
  idle_a_tick();
  EXPECT_EQ(handler.codes, (Codes{0x4C}));
  idle_until_codes(2);
  EXPECT_EQ(handler.codes, (Codes{0x4C, 0xCC}));
  idle_until_codes(4);
  EXPECT_EQ(handler.codes, (Codes{0x4C, 0xCC, 0xE0, 0x48}));
  EXPECT_FALSE(machine->bios_key_available());
  EXPECT_EQ(machine->set_keyboard_handler(nullptr), &handler);
}

TEST_F(SdlMachineTest, WithoutHandlerKeysAreBiosKeystrokes) {
  events::push_key(usb::kA, true);
  events::push_text("a");
  events::push_key(usb::kA, false);
  events::push_key(usb::kEnter, true);
  for (int i = 0; i < 10 && !machine->bios_key_available(); ++i) idle_a_tick();
  idle_a_tick();
  ASSERT_TRUE(machine->bios_key_available());
  EXPECT_EQ(machine->bios_read_key(), 0x1E61);
  EXPECT_EQ(machine->bios_read_key(), 0x1C0D);
  EXPECT_FALSE(machine->bios_key_available());
}

TEST_F(SdlMachineTest, MouseMapsWindowPointsToHalfPixels) {
  EXPECT_TRUE(machine->mouse_reset());
  events::push_mouse_motion(320, 240);
  idle_a_tick();
  machine::MouseMotion motion = machine->read_mouse_motion();
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);

  events::push_mouse_motion(100, 50);
  events::push_mouse_motion(639, 479);
  idle_a_tick();
  motion = machine->read_mouse_motion();
  EXPECT_EQ(motion.dx, 319);
  EXPECT_EQ(motion.dy, 199);

  events::push_mouse_button(1, true, 0, 0);
  idle_a_tick();
  EXPECT_EQ(machine->mouse_buttons(), 1);
  motion = machine->read_mouse_motion();
  EXPECT_EQ(motion.dx, -639);
  EXPECT_EQ(motion.dy, -399);
  events::push_mouse_button(3, true, 0, 0);
  events::push_mouse_button(2, true, 0, 0);
  idle_a_tick();
  EXPECT_EQ(machine->mouse_buttons(), 3);
  idle_a_tick();
  EXPECT_EQ(machine->mouse_buttons(), 7);
  events::push_mouse_button(1, false, 0, 0);
  idle_a_tick();
  EXPECT_EQ(machine->mouse_buttons(), 6);
}

// The game moved its pointer with the keys to (300, 10): motion queued from before is dropped,
// the motion of the warp to the window point over the pointer moves nothing, and the mouse goes
// on from there.
TEST_F(SdlMachineTest, SettingThePositionMakesTheMouseGoOnFromThere) {
  events::push_mouse_motion(100, 100);
  machine->set_mouse_position(600, 20);
  events::push_mouse_motion(600, 24);
  idle_a_tick();
  machine::MouseMotion motion = machine->read_mouse_motion();
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
  events::push_mouse_motion(610, 24);
  idle_a_tick();
  motion = machine->read_mouse_motion();
  EXPECT_EQ(motion.dx, 10);
  EXPECT_EQ(motion.dy, 0);
}

TEST_F(SdlMachineTest, AClickShorterThanAPollIsSeenOnceAndOneTheGameDidNotReadIsNot) {
  EXPECT_EQ(machine->mouse_buttons(), 0);
  // Motion, press and release in one batch: the poll that moves the pointer waits a tick, in
  // which the release arrives before the poll reads the button.
  events::push_mouse_motion(200, 100);
  events::push_mouse_button(1, true, 200, 100);
  events::push_mouse_button(1, false, 200, 100);
  idle_a_tick();
  machine->read_mouse_motion();
  idle_a_tick();
  EXPECT_EQ(machine->mouse_buttons(), 1);
  EXPECT_EQ(machine->mouse_buttons(), 0);
  // A click while the game waits three ticks without reading the mouse, as for a key.
  events::push_mouse_button(1, true, 200, 100);
  events::push_mouse_button(1, false, 200, 100);
  std::uint32_t start = machine->tick_count();
  while (machine->tick_count() - start < 3) idle_a_tick();
  EXPECT_EQ(machine->mouse_buttons(), 0);
}

TEST_F(SdlMachineTest, ClosingTheWindowEndsTheProgramAtTheNextWait) {
  events::push_quit();
  EXPECT_THROW(idle_a_tick(), machine::QuitRequested);
  EXPECT_THROW(machine->pause(std::chrono::microseconds(100)), machine::QuitRequested);
  EXPECT_THROW(idle_a_tick(), machine::QuitRequested);
}

TEST_F(SdlMachineTest, PresentsEachChangedFrameOnceAndOnlyTheLatest) {
  CountingFrames frames;
  machine->set_frame_source(&frames);
  idle_a_tick();
  EXPECT_EQ(frames.renders, 1);
  for (int i = 0; i < 5; ++i) idle_a_tick();
  EXPECT_EQ(frames.renders, 1);

  frames.generation = 2;
  for (int i = 0; i < 5 && frames.renders < 2; ++i) idle_a_tick();
  EXPECT_EQ(frames.renders, 2);
  // A burst of drawing without a wait in between is shown once, when the game next waits.
  frames.generation = 3;
  frames.generation = 4;
  for (int i = 0; i < 5; ++i) idle_a_tick();
  EXPECT_EQ(frames.renders, 3);
  machine->set_frame_source(nullptr);
}

// A pause hands over what came meanwhile as it ends, one event the game must see at a time.
TEST_F(SdlMachineTest, PauseHandsInputOverAsItEnds) {
  machine->set_keyboard_handler(&handler);
  events::push_key(usb::kKeypad8, true);
  events::push_key(usb::kKeypad8, false);
  machine->pause(std::chrono::milliseconds(2));
  EXPECT_EQ(handler.codes, (Codes{0x48}));
  machine->pause(std::chrono::milliseconds(2));
  EXPECT_EQ(handler.codes, (Codes{0x48, 0xC8}));
  machine->set_keyboard_handler(nullptr);
}

// The clock the game reads stands still while it works, and moves on in its waits as the
// script host's does: an idle returns at the tick it waits for even when called late, and a
// pause moves it by exactly its length.
TEST_F(SdlMachineTest, TheGamesClockMovesOnlyInItsWaits) {
  idle_a_tick();
  std::uint32_t start = machine->tick_count();
  std::this_thread::sleep_for(std::chrono::milliseconds(130));
  EXPECT_EQ(machine->tick_count(), start);
  idle_a_tick();
  EXPECT_EQ(machine->tick_count(), start + 1);
  idle_a_tick();
  EXPECT_EQ(machine->tick_count(), start + 2);
  // 60 ms is 71591 timer input clocks: a tick and 6055 clocks.
  machine->pause(std::chrono::milliseconds(60));
  EXPECT_EQ(machine->tick_count(), start + 3);
  machine->pause(std::chrono::milliseconds(60));
  EXPECT_EQ(machine->tick_count(), start + 4);
}

// A small program that polls like the game: what it saw at each turn, with the tick.
class PollingProgram final : public machine::KeyboardHandler {
 public:
  // `input_at` gives the input at the end of each turn; at the end of `input_turns` the program
  // waits for input only.
  std::vector<std::string> run(machine::Machine& m, const std::function<void(int)>& input_at,
                               const std::set<int>& input_turns) {
    seen_.clear();
    m_ = &m;
    m.mouse_reset();
    try {
      for (int turn = 0; turn < 45; ++turn) {
        // The game's handler in the menus, the system's while a name is typed.
        m.set_keyboard_handler(turn < 30 ? this : nullptr);
        machine::MouseMotion motion = m.read_mouse_motion();
        std::uint16_t first = m.mouse_buttons();
        std::uint16_t second = m.mouse_buttons();
        std::string keys;
        while (m.bios_key_available()) keys += " " + std::to_string(m.bios_read_key());
        note("turn " + std::to_string(turn) + " motion " + std::to_string(motion.dx) + "," +
             std::to_string(motion.dy) + " buttons " + std::to_string(first) + "," +
             std::to_string(second) + keys);
        if (turn % 7 == 3) m.pause(std::chrono::milliseconds(9));
        input_at(turn);
        m.idle(input_turns.count(turn) != 0 ? machine::Until::input()
                                            : machine::Until::tick(m.tick_count() + 1 + turn % 2));
      }
    } catch (const machine::QuitRequested&) {
      note("quit");
    }
    m.set_keyboard_handler(nullptr);
    return seen_;
  }

  void keyboard_interrupt(std::uint8_t code) override { note("scan " + std::to_string(code)); }

 private:
  void note(const std::string& what) {
    seen_.push_back(std::to_string(m_->tick_count()) + " " + what);
  }
  machine::Machine* m_ = nullptr;
  std::vector<std::string> seen_;
};

// What the program saw when the script host replayed a recording (after `first`, which may let
// the replay's clock catch up with what the recording skipped), and the recording's text.
struct Replayed {
  std::vector<std::string> turns;
  std::string script;
  int exit_status = -1;
};

Replayed replay_recording(
    const std::filesystem::path& recording, HostFiles& files, PollingProgram& program,
    const std::set<int>& input_turns,
    const std::function<void(machine::Machine&)>& first = [](machine::Machine&) {}) {
  HostOptions replay_options;
  replay_options.program_name = "game-ega";
  replay_options.script = recording;
  std::string error;
  std::ostringstream messages;
  std::unique_ptr<script::ScriptMachine> replay =
      script::make_script_machine(replay_options, files, messages, error);
  Replayed replayed;
  EXPECT_NE(replay, nullptr) << error;
  if (replay == nullptr) return replayed;
  first(*replay);
  replayed.turns = program.run(
      *replay, [](int) {}, input_turns);
  std::ifstream text(recording);
  replayed.script.assign(std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>());
  replayed.exit_status = replay->exit_status();
  return replayed;
}

// Played in the window with input of every kind, quick clicks and keys within a tick among it,
// then closed: the recording, replayed by the script host, shows the program the same turns.
TEST_F(SdlMachineTest, ARecordingReplaysToTheSameTurns) {
  std::filesystem::path recording = std::filesystem::temp_directory_path() /
                                    ("sdl-recording-" + std::to_string(::getpid()) + ".script");
  machine->record_to(hosts::ScriptRecorder::open(
      recording, {"game-ega", "1", hosts::recorded_start_time(machine->start_tick()), true}));
  const std::set<int> input_turns = {2, 5, 9, 14, 20, 33, 40, 44};
  auto input_at = [](int turn) {
    switch (turn) {
      case 2:
        events::push_mouse_motion(100, 50);
        events::push_mouse_button(1, true, 100, 50);
        events::push_mouse_button(1, false, 100, 50);
        break;
      case 5:
        events::push_key(usb::kKeypad8, true);
        events::push_key(usb::kKeypad8, false);
        events::push_key(usb::kS, true);
        break;
      case 9:
        events::push_mouse_button(3, true, 300, 200);
        events::push_mouse_motion(310, 220);
        break;
      case 14:
        events::push_mouse_button(3, false, 310, 220);
        events::push_key(usb::kS, false);
        break;
      case 20:
        events::push_mouse_motion(20, 400);
        events::push_mouse_motion(600, 10);
        break;
      case 33:
        events::push_key(usb::kA, true);
        events::push_text("a");
        events::push_key(usb::kA, false);
        events::push_key(usb::kEnter, true);
        break;
      case 40:
        events::push_mouse_button(1, true, 50, 50);
        break;
      case 44:
        events::push_quit();
        break;
      default:
        break;
    }
  };
  PollingProgram program;
  std::vector<std::string> played = program.run(*machine, input_at, input_turns);
  ASSERT_TRUE(machine->finish_outputs());
  ASSERT_EQ(played.back().substr(played.back().find(' ') + 1), "quit");

  Replayed replayed = replay_recording(recording, files, program, input_turns);
  EXPECT_EQ(replayed.turns, played) << replayed.script;
  EXPECT_EQ(replayed.exit_status, 0);
  std::filesystem::remove(recording);
}

// A virtual controller plugged into the machine, which opens it at one of its next wake-ups.
class SdlMachinePadTest : public SdlMachineTest {
 protected:
  void SetUp() override {
    // The headless window never has the focus, without which SDL drops the pads' input.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    SdlMachineTest::SetUp();
    if (IsSkipped()) return;
    recording = std::filesystem::temp_directory_path() /
                ("sdl-pad-recording-" + std::to_string(::getpid()) + ".script");
    machine->record_to(hosts::ScriptRecorder::open(
        recording, {"game-ega", "1", hosts::recorded_start_time(machine->start_tick()), true}));
    pad = std::make_unique<events::VirtualPad>();
    if (!pad->plugged()) GTEST_SKIP() << "no virtual controller: " << pad->error();
    settle(*machine);
  }
  void TearDown() override {
    pad.reset();
    if (machine) machine->set_keyboard_handler(nullptr);
    if (!recording.empty()) std::filesystem::remove(recording);
  }

  // The ticks in which the machine opens the pad.
  static void settle(machine::Machine& m) {
    for (int i = 0; i < 3; ++i) m.idle(machine::Until::tick(m.tick_count() + 1));
  }

  // Idles until `done`, at most a few ticks.
  void idle_until(const std::function<bool()>& done) {
    for (int i = 0; i < 20 && !done(); ++i) idle_a_tick();
  }
  void tap(PadButton button) {
    pad->press(button, true);
    idle_a_tick();
    pad->press(button, false);
    idle_a_tick();
  }
  std::vector<std::uint16_t> typed() {
    std::vector<std::uint16_t> keys;
    while (machine->bios_key_available()) keys.push_back(machine->bios_read_key());
    return keys;
  }

  std::unique_ptr<events::VirtualPad> pad;
  std::filesystem::path recording;
};

// In the menus and in play: the D-pad is the keypad's direction keys, Back the S key, the south
// button the mouse's; and what the pad holds when it is unplugged goes up.
TEST_F(SdlMachinePadTest, InPlayThePadIsTheKeypadAndTheMouseButton) {
  machine->set_keyboard_handler(&handler);
  pad->press(PadButton::kRight, true);
  idle_until_codes(1);
  pad->press(PadButton::kUp, true);
  idle_until_codes(2);
  pad->press(PadButton::kUp, false);
  idle_until_codes(3);
  EXPECT_EQ(handler.codes, (Codes{0x4D, 0x49, 0x4D}));
  pad->press(PadButton::kBack, true);
  idle_until_codes(4);
  pad->press(PadButton::kBack, false);
  idle_until_codes(5);
  EXPECT_EQ(handler.codes, (Codes{0x4D, 0x49, 0x4D, 0x1F, 0x9F}));

  pad->press(PadButton::kSouth, true);
  idle_until([&] { return machine->mouse_buttons() == 1; });
  EXPECT_EQ(machine->mouse_buttons(), 1);
  pad->unplug();
  idle_until([&] { return handler.codes.size() == 6 && machine->mouse_buttons() == 0; });
  EXPECT_EQ(handler.codes.back(), 0xCD);
  EXPECT_EQ(machine->mouse_buttons(), 0);
  EXPECT_FALSE(machine->bios_key_available());
}

// At a prompt and in the name field: the east button is Space, the D-pad types letters, the
// south button Enter.
TEST_F(SdlMachinePadTest, WhileTheGameReadsKeysThePadTypes) {
  tap(PadButton::kEast);
  tap(PadButton::kUp);
  tap(PadButton::kUp);
  tap(PadButton::kRight);
  tap(PadButton::kSouth);
  idle_a_tick();
  EXPECT_EQ(typed(), (std::vector<std::uint16_t>{0x3920, 0x1E41, 0x0E08, 0x3042, 0x1E41, 0x1C0D}));
  EXPECT_EQ(machine->mouse_buttons(), 0);
}

// A stick held over wakes an idle that waits for input only at every tick, with that tick's
// motion; back at rest, it moves nothing more.
TEST_F(SdlMachinePadTest, TheStickMovesThePointerEveryTickWhileHeld) {
  machine->mouse_reset();
  machine->read_mouse_motion();
  pad->stick(1.0, 0.0);
  idle_a_tick();
  machine->read_mouse_motion();
  std::uint32_t start = machine->tick_count();
  int moved = 0;
  for (int i = 0; i < 5; ++i) {
    machine->idle(machine::Until::input());
    machine::MouseMotion motion = machine->read_mouse_motion();
    EXPECT_EQ(motion.dy, 0);
    moved += motion.dx;
  }
  std::uint32_t ticks = machine->tick_count() - start;
  EXPECT_GE(ticks, 5u);
  EXPECT_EQ(moved, static_cast<int>(ticks) * static_cast<int>(Gamepad::kFullSpeed));
  pad->stick(0.0, 0.0);
  for (int i = 0; i < 3; ++i) idle_a_tick();
  machine->read_mouse_motion();
  machine->idle(machine::Until::tick(machine->tick_count() + 3));
  EXPECT_EQ(machine->read_mouse_motion().dx, 0);
}

// The D-pad in play, the stick, the south button, then the D-pad and the east button while the
// program reads typed keys: the recording shows it all as keypad codes, motion, buttons and
// keystrokes, and the script host's replay shows the program the same turns.
TEST_F(SdlMachinePadTest, APadSessionReplaysToTheSameTurns) {
  const std::set<int> input_turns = {8, 31, 44};
  auto input_at = [this](int turn) {
    switch (turn) {
      case 2:
        pad->press(PadButton::kDown, true);
        break;
      case 6:
        pad->press(PadButton::kDown, false);
        pad->stick(-0.7, 0.9);
        break;
      case 8:
        pad->press(PadButton::kSouth, true);
        break;
      case 11:
        pad->press(PadButton::kSouth, false);
        pad->stick(0.0, 0.0);
        break;
      case 31:
        pad->press(PadButton::kUp, true);
        break;
      case 32:
        pad->press(PadButton::kUp, false);
        pad->press(PadButton::kEast, true);
        break;
      case 44:
        events::push_quit();
        break;
      default:
        break;
    }
  };
  PollingProgram program;
  std::vector<std::string> played = program.run(*machine, input_at, input_turns);
  ASSERT_TRUE(machine->finish_outputs());
  ASSERT_EQ(played.back().substr(played.back().find(' ') + 1), "quit");

  Replayed replayed = replay_recording(recording, files, program, input_turns, settle);
  const std::string& script = replayed.script;
  EXPECT_EQ(replayed.turns, played) << script;
  for (const char* what :
       {"scan 50", "scan D0", "buttons 1", "move -", "keystroke 1E41", "keystroke 3920"}) {
    EXPECT_NE(script.find(what), std::string::npos) << what << " is not in\n" << script;
  }
}

TEST_F(SdlMachineTest, SpeakerPortsAreTheTimerAndGateBits) {
  machine->write_port(0x43, 0xB6);
  machine->write_port(0x42, 0xD0);
  machine->write_port(0x42, 0x07);
  machine->write_port(0x61, 0x03);
  EXPECT_EQ(machine->read_port(0x61), 0x03);
  machine->console_bell();
  machine->write_port(0x61, 0x00);
  EXPECT_EQ(machine->read_port(0x61), 0x00);
}

// The line a missing image file stops the program with names the program first; the message
// box after it has no display to show on here.
TEST_F(SdlMachineTest, AFileTheProgramCannotDoWithoutIsSaidInOneLineAfterItsName) {
  testing::internal::CaptureStderr();
  machine->report_fatal_file_error(machine::FileArea::kArtwork, "nowhere.img", "no such file");
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "sdl-machine-test: " +
          files.file_error_message(machine::FileArea::kArtwork, "nowhere.img", "no such file") +
          "\n");
}

// Without a sound device the game plays on silent: the speaker ports, the bell and the keys
// (S among them) work as ever.
TEST(SdlMachineWithoutSound, PlaysOnSilently) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  HostOptions options;
  options.program_name = "sdl-machine-test";
  HostFiles files({std::filesystem::temp_directory_path()}, std::filesystem::temp_directory_path());
  std::unique_ptr<SdlMachine> machine;
  try {
    machine = std::make_unique<SdlMachine>(options, files);
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << "no headless SDL video: " << error.what();
  }
  RecordingHandler handler;
  machine->set_keyboard_handler(&handler);
  machine->write_port(0x43, 0xB6);
  machine->write_port(0x42, 0xD0);
  machine->write_port(0x42, 0x07);
  machine->write_port(0x61, 0x03);
  EXPECT_EQ(machine->read_port(0x61), 0x03);
  machine->console_bell();
  events::push_key(usb::kS, true);
  for (int i = 0; i < 5 && handler.codes.empty(); ++i)
    machine->idle(machine::Until::tick(machine->tick_count() + 1));
  EXPECT_EQ(handler.codes, (Codes{0x1F}));
  machine->set_keyboard_handler(nullptr);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The samples SDL's disk driver has written so far, and how many of them are loud.
std::vector<float> played_samples(const std::filesystem::path& played) {
  std::ifstream in(played, std::ios::binary);
  std::vector<float> samples;
  for (float sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
    samples.push_back(sample);
  }
  return samples;
}

long loud_samples(std::span<const float> samples) {
  return std::count_if(samples.begin(), samples.end(),
                       [](float sample) { return std::abs(sample) > 0.05f; });
}

// The device opens on a thread of its own while the game goes on: a beep from the very start is
// still heard. SDL's disk driver writes what the device plays to a file.
TEST(AudioOutputOpenedLate, PlaysTheEventsFromTheStart) {
  std::filesystem::path played =
      std::filesystem::temp_directory_path() / ("played-" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  bool open = false;
  {
    AudioOutput audio("sdl-machine-test", false);
    audio.apply({SpeakerEventKind::kOn, 2000});
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    audio.apply({SpeakerEventKind::kOff, 0});
    open = audio.wait_until_open();
    // The disk driver plays at the pace of a real device: until the beep and a little silence
    // after it are in the file, or for long enough that it never will be.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (open && std::chrono::steady_clock::now() < give_up) {
      std::vector<float> samples = played_samples(played);
      const auto tail = std::min<std::size_t>(samples.size(), AudioOutput::kSampleRate / 100);
      if (loud_samples(samples) > 0 &&
          loud_samples(std::span<const float>(samples).last(tail)) == 0) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!open) GTEST_SKIP() << "SDL has no disk audio driver";
  std::vector<float> samples = played_samples(played);
  std::filesystem::remove(played);
  // 596 Hz for about 60 ms: most of its samples are loud.
  EXPECT_GT(loud_samples(samples), AudioOutput::kSampleRate / 50)
      << samples.size() << " samples played";
}

TEST(SdlMachineWithoutDisplay, ReportsWhyNoWindowOpened) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  HostOptions options;
  options.program_name = "sdl-machine-test";
  HostFiles files({std::filesystem::temp_directory_path()}, std::filesystem::temp_directory_path());
  try {
    SdlMachine machine(options, files);
    ADD_FAILURE() << "a window opened without a video driver";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()), "");
  }
}

}  // namespace
}  // namespace hosts::sdl
