// The headless host: no window, no audio device, a virtual clock that moves only while the
// program idles, and input from a script as docs/scripts.md describes it.
// The same script gives the same run.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <ostream>
#include <string>

#include "hosts/common/host_files.h"
#include "hosts/common/host_machine.h"
#include "hosts/common/mouse_driver.h"
#include "hosts/common/options.h"
#include "hosts/common/pc_speaker.h"
#include "hosts/common/run_recording.h"
#include "hosts/common/script_recorder.h"
#include "hosts/script/script_parser.h"
#include "machine/machine.h"

namespace hosts::script {

// A `point` gives up when the program has not read the mouse for this long (about a minute):
// a script that expects a read the program never makes must end, not spin forever.
inline constexpr std::uint32_t kPointReadLimitTicks = 1092;

class ScriptMachine final : public HostMachine {
 public:
  // `label` names the script in messages ("FILE:LINE: ..."); `sound_log` may be null; problems
  // while running (an output that cannot be written) are reported on `messages`.
  ScriptMachine(Script script, std::string label, HostFiles& files,
                std::unique_ptr<std::ostream> sound_log, std::ostream& messages);
  // The tick the run starts on, where a recording of it must start too.
  std::uint64_t start_tick() const { return start_tick_; }
  // Writes what the program reads, in the low-level commands, from the next idle on.
  void record_to(std::unique_ptr<ScriptRecorder> recorder) {
    recording_.record_to(std::move(recorder));
  }
  ScriptMachine(const ScriptMachine&) = delete;
  ScriptMachine& operator=(const ScriptMachine&) = delete;

  // 0 when every output of the run was written, 1 otherwise. Call once the program has ended:
  // it finishes the sound log.
  int exit_status();
  // Tick boundaries passed since the start.
  std::uint64_t ticks_since_start() const;

  // Lets time pass tick by tick as far as the program would see it: straight on to the sooner of
  // the program's deadline and the tick at which the script next gives it something, since the
  // program's turns in between would change nothing.
  void idle(machine::Until until) override;
  void pause(std::chrono::microseconds length) override;

  bool mouse_reset() override;
  machine::MouseMotion read_mouse_motion() override;
  // The script's mouse has no place of its own, only motion, which the call leaves alone.
  void set_mouse_position(std::int16_t, std::int16_t) override {}
  std::uint16_t mouse_buttons() override;

  machine::KeyboardHandler* set_keyboard_handler(machine::KeyboardHandler* handler) override;
  bool bios_key_available() override;
  std::uint16_t bios_read_key() override;

  void set_video_mode(std::uint8_t mode) override;
  void set_frame_source(const machine::FrameSource* source) override;
  void set_inspector(const machine::Inspector* inspector) override;

 private:
  std::uint64_t timer_clocks() const override { return clocks_; }
  void say_file_problem(const std::string& message) override { messages_ << message << '\n'; }
  // Runs commands from the current one until one has to wait for time or for the program.
  // False when the script has run out.
  bool run_ready_commands();
  // The clock's move in an idle, with the commands that fall due on the way; true when it ended
  // at the program's deadline with no input given.
  bool run_until(machine::Until until);
  // True when the command is done; false when it waits.
  bool run(const Command& command);
  bool run_action(const Wait& wait);
  bool run_action(const Move& move);
  bool run_action(const Point& point);
  bool run_action(const Press& press);
  bool run_action(const Release& release);
  bool run_action(const Buttons& buttons);
  bool run_action(const Scan& scan);
  bool run_action(const Key& key);
  bool run_action(const Keystroke& keystroke);
  bool run_action(const Pass& pass);
  bool run_action(const Quit& quit);
  bool run_action(const Screenshot& output);
  bool run_action(const State& output);
  bool run_action(const Record& output);

  // Input the program has not taken yet: unread motion, a `point` it has still to read, keys in
  // the BIOS buffer.
  bool input_waiting() const;
  void set_buttons(std::uint16_t state);
  // A keystroke into the BIOS buffer, as the system's keyboard handler makes it.
  void store_bios_key(std::uint16_t word);
  void deliver_scan_code(std::uint8_t code);
  void report(const std::string& problem);
  // The program ends here: the recording says so, and the machine call throws QuitRequested.
  [[noreturn]] void end_run();

  Script script_;
  std::string label_;
  RunRecording recording_;
  std::ostream& messages_;

  // Timer input clocks since the midnight before the start; never wraps.
  std::uint64_t clocks_ = 0;
  std::uint64_t start_tick_ = 0;

  std::size_t next_command_ = 0;
  // The current command has begun: its first effect is done and it may be waiting.
  bool started_ = false;
  // The tick (since start) at which the current command stops waiting.
  std::uint64_t due_tick_ = 0;
  bool finished_ = false;
  // Set by each command that reaches the program (input, a key, the end of a key).
  bool gave_input_ = false;

  MouseDriver mouse_{MouseDriver::Motion::kRelative};
  // A `point` in progress: reads of the motion counters it still waits for (2, 1, 0).
  int point_reads_left_ = 0;
  machine::MouseMotion point_second_motion_;
  // A `pass` ended the current idle.
  bool idle_passed_ = false;

  machine::KeyboardHandler* keyboard_handler_ = nullptr;
  std::deque<std::uint16_t> bios_keys_;
  const machine::FrameSource* frame_source_ = nullptr;
  const machine::Inspector* inspector_ = nullptr;
  bool output_failed_ = false;
};

// Reads and checks the script named by options.script ("-": standard input) and opens the
// sound log; the machine reports on `messages` while it runs. On any problem: nullptr, and
// `error` holds the message, headed by the program's name (for a bad line,
// "PROGRAM: FILE:LINE: reason"); the entry prints it and exits with status 2.
std::unique_ptr<ScriptMachine> make_script_machine(const HostOptions& options, HostFiles& files,
                                                   std::ostream& messages, std::string& error);

}  // namespace hosts::script
