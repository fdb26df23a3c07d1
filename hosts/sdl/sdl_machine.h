// The machine as a desktop program: a window for the screen, the default audio device for the
// speaker, the mouse and keyboard for the mouse driver and keyboard controller, the system's
// clock for the timer, and the real files through HostFiles.
//
// The program sees the machine change only in its waits, as under the script host: the clock
// it reads moves on when an idle returns (to the tick the idle waited for, or to the tick an
// input came in) and by a pause's own length, and input is handed over when an idle or a pause
// returns, one event the program must see at a time. So everything the program read can be
// written down (--record-script) and the script host replays it poll for poll.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "hosts/common/host_files.h"
#include "hosts/common/host_machine.h"
#include "hosts/common/keyboard_input.h"
#include "hosts/common/mouse_driver.h"
#include "hosts/common/options.h"
#include "hosts/common/pc_speaker.h"
#include "hosts/common/pit_clock.h"
#include "hosts/common/run_recording.h"
#include "hosts/common/script_recorder.h"
#include "hosts/sdl/input_queue.h"
#include "hosts/sdl/present_pacing.h"
#include "hosts/sdl/sdl_gamepad.h"
#include "machine/machine.h"

union SDL_Event;

namespace hosts::sdl {

class SdlSession;
class Screen;
class AudioOutput;

class SdlMachine final : public HostMachine {
 public:
  // Opens the window and the audio device. Throws std::runtime_error saying why when there is
  // no display to open a window on; no audio device only means silence, said once on stderr.
  // With --stats the destructor says how long input took to reach the screen.
  SdlMachine(const HostOptions& options, HostFiles& files);
  ~SdlMachine() override;
  SdlMachine(const SdlMachine&) = delete;
  SdlMachine& operator=(const SdlMachine&) = delete;

  // The tick the run starts on, where a recording of it starts too.
  std::uint64_t start_tick() const { return start_tick_; }
  std::uint64_t ticks_since_start() const;
  void record_to(std::unique_ptr<ScriptRecorder> recorder) {
    recording_.record_to(std::move(recorder));
  }
  void log_sound_to(std::unique_ptr<std::ostream> log) { recording_.log_sound_to(std::move(log)); }
  // Closes the recording and the sound log; false, said on standard error, when either could
  // not be written.
  bool finish_outputs();

  // Returns with input, or at the tick `until` names (at least the next one), never later.
  void idle(machine::Until until) override;
  void pause(std::chrono::microseconds length) override;

  bool mouse_reset() override;
  machine::MouseMotion read_mouse_motion() override;
  // Warps the hidden system cursor to the pointer, while the window has the keyboard.
  void set_mouse_position(std::int16_t x2, std::int16_t y2) override;
  std::uint16_t mouse_buttons() override { return mouse_.read_buttons(ticks_since_start()); }

  machine::KeyboardHandler* set_keyboard_handler(machine::KeyboardHandler* handler) override;
  bool bios_key_available() override;
  std::uint16_t bios_read_key() override;

  void set_video_mode(std::uint8_t mode) override { video_mode_ = mode; }
  void set_frame_source(const machine::FrameSource* source) override {
    pacing_.set_frame_source(source);
  }
  void set_inspector(const machine::Inspector*) override {}

 private:
  // Passes on the game's scan codes, and writes them in the recording.
  class KeyboardTap final : public machine::KeyboardHandler {
   public:
    explicit KeyboardTap(SdlMachine& machine) : machine_(machine) {}
    void keyboard_interrupt(std::uint8_t scan_code) override;
    machine::KeyboardHandler* game = nullptr;

   private:
    SdlMachine& machine_;
  };

  // The program's clock; its reads note when the program first sees a new tick.
  std::uint64_t timer_clocks() const override;
  void say_file_problem(const std::string& message) override;
  // The real clock, which the program's clock follows at its waits.
  std::uint64_t real_clocks() const;
  // Once the window was closed: the recording says so, and the call throws QuitRequested.
  void throw_if_quit();
  // Before a wait: the recording hears of it; a closed window ends the program here.
  void begin_call(ScriptRecorder::Call call);
  // After a wait: a window closed during it ends the program, else the recording hears where the
  // clock stands and whether the deadline alone ended the wait.
  void end_call(bool as_deadline);
  // A message box over the window, after standard error.
  void show_fatal_error(const std::string& line) override;
  void toggle_fullscreen();
  // Handles every event already waiting.
  void handle_pending_events();
  // Waits at most that long (-1: as long as it takes) for one event and handles it with those
  // waiting behind it.
  void wait_for_events(int milliseconds);
  void handle_event(const SDL_Event& event);
  // Hands the program the waiting input up to the first event it must see before the next (a
  // button, a key for its handler), and the pads' sticks' motion up to the tick `tick` (since
  // the midnight before the start); true when anything it can see changed.
  bool hand_over_input(std::uint64_t tick);
  // True when the program must see what the pad did before the next input is handed over.
  bool hand_over_pad(const PadEvent& event);
  // Moves the cursor by a stick's motion, and the system's cursor with it.
  void move_cursor_by(machine::MouseMotion motion);

  std::string program_name_;
  std::unique_ptr<SdlSession> session_;
  PitClock clock_;
  std::uint64_t counter_frequency_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<AudioOutput> audio_;
  KeyboardInput keyboard_;
  KeyboardTap keyboard_tap_{*this};
  SdlGamepads gamepads_;
  // The tick up to which the sticks' motion has been handed over.
  std::uint64_t stick_tick_ = 0;
  MouseDriver mouse_{MouseDriver::Motion::kFollowsCursor};
  PresentPacing pacing_;
  InputQueue input_;
  std::uint8_t video_mode_ = 0;
  bool quit_requested_ = false;
  // The clock the program reads, in timer input clocks since the midnight before the start.
  std::uint64_t game_clocks_ = 0;
  std::uint64_t start_tick_ = 0;
  RunRecording recording_{nullptr};
  bool stats_ = false;
};

}  // namespace hosts::sdl
