#include "hosts/script/script_machine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "hosts/common/bios_clock.h"
#include "hosts/common/output_files.h"
#include "hosts/common/system_files.h"

namespace hosts::script {
namespace {

constexpr std::uint8_t kBreakBit = 0x80;
constexpr std::uint16_t kLeftButton = 0x01;

// A script's text, up to one byte past the most a script may have (which the parser then
// refuses), so that an endless input such as /dev/zero ends too. False on a read error.
bool read_script_text(std::FILE* file, std::string& text, std::string& error) {
  char buffer[4096];
  std::size_t n = 0;
  while (text.size() <= kMaxScriptBytes &&
         (n = std::fread(buffer, 1, std::min(sizeof buffer, kMaxScriptBytes + 1 - text.size()),
                         file)) > 0) {
    text.append(buffer, n);
  }
  bool failed = std::ferror(file) != 0;
  if (failed) error = std::strerror(errno);
  return !failed;
}

// The script file's text, or an error message.
bool read_script(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::FILE* file = open_stdio_file(path, "rb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  bool read = read_script_text(file, text, error);
  std::fclose(file);
  return read;
}

}  // namespace

ScriptMachine::ScriptMachine(Script script, std::string label, HostFiles& files,
                             std::unique_ptr<std::ostream> sound_log, std::ostream& messages)
    : HostMachine(
          files,
          [this](const SpeakerEvent& event) { recording_.sound(ticks_since_start(), event); },
          {messages, ""}),
      script_(std::move(script)),
      label_(std::move(label)),
      recording_(std::move(sound_log)),
      messages_(messages) {
  start_tick_ = first_tick_at_or_after(script_.start_time);
  clocks_ = start_tick_ * machine::kPitClocksPerTick;
}

int ScriptMachine::exit_status() {
  if (!recording_.finish(label_, messages_)) output_failed_ = true;
  if (script_.cut_off_line > 0) {
    // What a crash leaves: the replay goes as far as the recording does.
    messages_ << label_ << ":" << script_.cut_off_line
              << ": the recording is cut off in this line; it was replayed up to line "
              << script_.cut_off_line - 1 << "\n";
  }
  return output_failed_ ? 1 : 0;
}

std::uint64_t ScriptMachine::ticks_since_start() const {
  return clocks_ / machine::kPitClocksPerTick - start_tick_;
}

void ScriptMachine::idle(machine::Until until) {
  if (ScriptRecorder* recorder = recording_.recorder()) {
    recorder->call_began(ScriptRecorder::Call::kIdle, ticks_since_start());
  }
  if (finished_) end_run();
  bool as_deadline = run_until(until);
  if (ScriptRecorder* recorder = recording_.recorder()) {
    recorder->call_returned(ticks_since_start(), as_deadline);
  }
}

bool ScriptMachine::run_until(machine::Until until) {
  std::optional<std::uint64_t> deadline =
      deadline_tick(clocks_ / machine::kPitClocksPerTick, until);
  for (;;) {
    gave_input_ = false;
    if (!run_ready_commands()) {
      // The program gets one more turn to see the last input; its next idle ends it.
      finished_ = true;
      return false;
    }
    if (idle_passed_) {
      idle_passed_ = false;
      return false;
    }
    std::uint64_t now = clocks_ / machine::kPitClocksPerTick;
    // The command that stopped waits for time: `wait`, or a key's break, both due at due_tick_.
    // A recording says itself at which tick each idle returns, as its window host's did, input
    // waiting or not.
    std::uint64_t next = now + 1;
    bool waiting = !script_.recorded_by && input_waiting();
    if (!gave_input_ && !waiting) next = std::max(next, start_tick_ + due_tick_);
    if (deadline) next = std::min(next, *deadline);
    clocks_ = next * machine::kPitClocksPerTick;
    if (deadline && next >= *deadline) return !gave_input_;
    if (next == now + 1 && (gave_input_ || waiting)) return false;
  }
}

void ScriptMachine::pause(std::chrono::microseconds length) {
  clocks_ += pit_clocks_of(length);
  if (ScriptRecorder* recorder = recording_.recorder()) {
    recorder->call_began(ScriptRecorder::Call::kPause, ticks_since_start());
  }
  if (finished_) end_run();
  if (!run_ready_commands()) finished_ = true;
  idle_passed_ = false;
  if (ScriptRecorder* recorder = recording_.recorder()) {
    recorder->call_returned(ticks_since_start(), true);
  }
}

bool ScriptMachine::run_ready_commands() {
  while (next_command_ < script_.commands.size()) {
    if (!run(script_.commands[next_command_])) return true;
    ++next_command_;
    started_ = false;
    if (idle_passed_) return true;
  }
  return false;
}

bool ScriptMachine::run(const Command& command) {
  return std::visit([this](const auto& action) { return run_action(action); }, command.action);
}

bool ScriptMachine::run_action(const Wait& wait) {
  if (!started_) {
    started_ = true;
    due_tick_ = ticks_since_start() + wait.ticks;
  }
  return ticks_since_start() >= due_tick_;
}

bool ScriptMachine::run_action(const Move& move) {
  mouse_.move_by(move.dx, move.dy);
  gave_input_ = true;
  return true;
}

bool ScriptMachine::run_action(const Point& point) {
  if (!started_) {
    started_ = true;
    // Far enough to pin the driver's position at (0, 0) whatever it was.
    mouse_.move_by(-32768, -32768);
    gave_input_ = true;
    point_second_motion_ = {static_cast<std::int16_t>(2 * point.x),
                            static_cast<std::int16_t>(2 * point.y)};
    point_reads_left_ = 2;
    due_tick_ = ticks_since_start() + kPointReadLimitTicks;
  }
  if (point_reads_left_ == 0) return true;
  if (ticks_since_start() >= due_tick_) {
    point_reads_left_ = 0;
    report("point " + std::to_string(point.x) + " " + std::to_string(point.y) +
           ": the program did not read the mouse within " + std::to_string(kPointReadLimitTicks) +
           " ticks");
    end_run();
  }
  return false;
}

bool ScriptMachine::run_action(const Press&) {
  set_buttons(mouse_.buttons() | kLeftButton);
  gave_input_ = true;
  return true;
}

bool ScriptMachine::run_action(const Release&) {
  set_buttons(mouse_.buttons() & static_cast<std::uint16_t>(~kLeftButton));
  gave_input_ = true;
  return true;
}

bool ScriptMachine::run_action(const Buttons& buttons) {
  set_buttons(buttons.state);
  gave_input_ = true;
  return true;
}

bool ScriptMachine::run_action(const Pass&) {
  idle_passed_ = true;
  return true;
}

bool ScriptMachine::run_action(const Quit&) {
  end_run();
}

void ScriptMachine::end_run() {
  finished_ = true;
  recording_.quit();
}

bool ScriptMachine::run_action(const Scan& scan) {
  deliver_scan_code(scan.code);
  gave_input_ = true;
  return true;
}

bool ScriptMachine::run_action(const Key& key) {
  if (!started_) {
    gave_input_ = true;
    if (keyboard_handler_ == nullptr) {
      store_bios_key(key.bios);
      return true;
    }
    started_ = true;
    deliver_scan_code(key.make);
    // The break comes a tick later so that the game's poll finds the key held.
    due_tick_ = ticks_since_start() + 1;
    return false;
  }
  if (ticks_since_start() < due_tick_) return false;
  gave_input_ = true;
  deliver_scan_code(static_cast<std::uint8_t>(key.make | kBreakBit));
  return true;
}

bool ScriptMachine::run_action(const Keystroke& keystroke) {
  gave_input_ = true;
  // The system's handler makes keystrokes; the game's own handler takes raw codes instead.
  if (keyboard_handler_ == nullptr) store_bios_key(keystroke.word);
  return true;
}

bool ScriptMachine::run_action(const Screenshot& output) {
  const std::string& path = script_.output_paths[output.path];
  if (frame_source_ == nullptr) {
    report("cannot write screenshot " + path + ": the program shows no picture yet");
    return true;
  }
  if (ScriptRecorder* recorder = recording_.recorder()) {
    recorder->output("screenshot", path, ticks_since_start());
  }
  if (!write_screenshot(path, *frame_source_)) {
    report("cannot write screenshot " + path);
  }
  return true;
}

bool ScriptMachine::run_action(const State& output) {
  const std::string& path = script_.output_paths[output.path];
  if (inspector_ == nullptr) {
    report("cannot write state " + path + ": the program reports no state");
    return true;
  }
  if (ScriptRecorder* recorder = recording_.recorder()) {
    recorder->output("state", path, ticks_since_start());
  }
  if (!write_state(path, *inspector_, ticks_since_start())) {
    report("cannot write state " + path);
  }
  return true;
}

bool ScriptMachine::run_action(const Record& output) {
  const std::string& path = script_.output_paths[output.path];
  if (inspector_ == nullptr) {
    report("cannot write record " + path + ": the program reports no state");
    return true;
  }
  if (ScriptRecorder* recorder = recording_.recorder()) {
    recorder->output("record", path, ticks_since_start());
  }
  if (!write_record(path, *inspector_)) {
    report("cannot write record " + path);
  }
  return true;
}

bool ScriptMachine::input_waiting() const {
  return mouse_.motion_pending() || point_reads_left_ > 0 || !bios_keys_.empty();
}

void ScriptMachine::set_buttons(std::uint16_t state) {
  if (!mouse_.set_buttons(state)) return;
  if (ScriptRecorder* recorder = recording_.recorder())
    recorder->buttons(state, ticks_since_start());
}

void ScriptMachine::store_bios_key(std::uint16_t word) {
  bios_keys_.push_back(word);
  if (ScriptRecorder* recorder = recording_.recorder()) {
    recorder->keystroke(word, ticks_since_start());
  }
}

void ScriptMachine::deliver_scan_code(std::uint8_t code) {
  if (keyboard_handler_ == nullptr) return;
  if (ScriptRecorder* recorder = recording_.recorder())
    recorder->scan_code(code, ticks_since_start());
  keyboard_handler_->keyboard_interrupt(code);
}

void ScriptMachine::report(const std::string& problem) {
  int line = next_command_ < script_.commands.size() ? script_.commands[next_command_].line : 0;
  messages_ << label_ << ":" << line << ": " << problem << '\n';
  output_failed_ = true;
}

bool ScriptMachine::mouse_reset() {
  mouse_.reset();
  return script_.mouse;
}

machine::MouseMotion ScriptMachine::read_mouse_motion() {
  if (!script_.mouse) return {};
  machine::MouseMotion motion = mouse_.read_motion(ticks_since_start());
  ScriptRecorder* recorder = recording_.recorder();
  if (recorder != nullptr && (motion.dx != 0 || motion.dy != 0)) recorder->motion_read(motion);
  if (point_reads_left_ == 2) mouse_.move_by(point_second_motion_.dx, point_second_motion_.dy);
  if (point_reads_left_ > 0) --point_reads_left_;
  return motion;
}

std::uint16_t ScriptMachine::mouse_buttons() {
  if (!script_.mouse) return 0;
  return mouse_.read_buttons(ticks_since_start());
}

machine::KeyboardHandler* ScriptMachine::set_keyboard_handler(machine::KeyboardHandler* handler) {
  return std::exchange(keyboard_handler_, handler);
}

bool ScriptMachine::bios_key_available() {
  return !bios_keys_.empty();
}

std::uint16_t ScriptMachine::bios_read_key() {
  if (bios_keys_.empty()) return 0;
  std::uint16_t key = bios_keys_.front();
  bios_keys_.pop_front();
  return key;
}

void ScriptMachine::set_video_mode(std::uint8_t) {}

void ScriptMachine::set_frame_source(const machine::FrameSource* source) {
  frame_source_ = source;
}

void ScriptMachine::set_inspector(const machine::Inspector* inspector) {
  inspector_ = inspector;
}

std::unique_ptr<ScriptMachine> make_script_machine(const HostOptions& options, HostFiles& files,
                                                   std::ostream& messages, std::string& error) {
  if (!options.script) {
    error = options.program_name + ": no script given";
    return nullptr;
  }
  std::string label;
  std::string text;
  if (*options.script == "-") {
    label = "<stdin>";
    std::string reason;
    if (!read_script_text(stdin, text, reason)) {
      error = options.program_name + ": cannot read the script from standard input: " + reason;
      return nullptr;
    }
  } else {
    label = options.script->string();
    std::string reason;
    if (!read_script(*options.script, text, reason)) {
      error = options.program_name + ": cannot read the script " + label + ": " + reason;
      return nullptr;
    }
  }
  ParseResult parsed = parse_script(text, label);
  if (!parsed.ok()) {
    error = options.program_name + ": " + parsed.error;
    return nullptr;
  }
  std::unique_ptr<std::ostream> sound_log;
  if (!open_sound_log(options, sound_log, error)) return nullptr;
  if (parsed.script.recorded_by && parsed.script.recorded_by->program != options.program_name) {
    messages << label << ": recorded by " << quoted(parsed.script.recorded_by->program)
             << ", whose game differs from this program's: the replay may go another way\n";
  }
  bool mouse = parsed.script.mouse;
  auto machine = std::make_unique<ScriptMachine>(std::move(parsed.script), std::move(label), files,
                                                 std::move(sound_log), messages);
  std::unique_ptr<ScriptRecorder> recorder;
  if (!open_recording(options, machine->start_tick(), mouse, recorder, error)) return nullptr;
  machine->record_to(std::move(recorder));
  return machine;
}

}  // namespace hosts::script
