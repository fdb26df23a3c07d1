#include "hosts/script/script_machine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "hosts/common/bios_clock.h"
#include "png/png_writer.h"

namespace hosts::script {
namespace {

constexpr std::uint8_t kBreakBit = 0x80;
constexpr std::uint16_t kLeftButton = 0x01;

bool write_whole_file(const std::string& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
  out.close();
  return static_cast<bool>(out);
}

// The whole of a script file, or an error message.
bool read_script(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  bool failed = std::ferror(file) != 0;
  if (failed) error = std::strerror(errno);
  std::fclose(file);
  return !failed;
}

}  // namespace

ScriptMachine::ScriptMachine(Script script, std::string label, HostFiles& files,
                             std::unique_ptr<std::ostream> sound_log, std::ostream& messages)
    : HostMachine(files, [this](const SpeakerEvent& event) { log_speaker(event); }),
      script_(std::move(script)),
      label_(std::move(label)),
      sound_log_(std::move(sound_log)),
      messages_(messages) {
  start_tick_ = first_tick_at_or_after(script_.start_time);
  clocks_ = start_tick_ * machine::kPitClocksPerTick;
}

int ScriptMachine::exit_status() {
  if (sound_log_) {
    sound_log_->flush();
    if (!*sound_log_) {
      messages_ << label_ << ": the sound log could not be written\n";
      output_failed_ = true;
    }
    sound_log_.reset();
  }
  return output_failed_ ? 1 : 0;
}

std::uint64_t ScriptMachine::ticks_since_start() const {
  return clocks_ / machine::kPitClocksPerTick - start_tick_;
}

void ScriptMachine::idle(machine::Until until) {
  if (finished_) throw machine::QuitRequested();
  std::uint64_t now = clocks_ / machine::kPitClocksPerTick;
  std::optional<std::uint64_t> deadline;
  if (std::optional<std::uint32_t> left = until.ticks_left(tick_count())) {
    deadline = now + std::max<std::uint32_t>(*left, 1);
  }
  for (;;) {
    gave_input_ = false;
    if (!run_ready_commands()) {
      // The program gets one more turn to see the last input; its next idle ends it.
      finished_ = true;
      return;
    }
    now = clocks_ / machine::kPitClocksPerTick;
    // The command that stopped waits for time: `wait`, or a key's break, both due at due_tick_.
    std::uint64_t next = now + 1;
    if (!gave_input_ && !input_waiting()) next = std::max(next, start_tick_ + due_tick_);
    if (deadline) next = std::min(next, *deadline);
    clocks_ = next * machine::kPitClocksPerTick;
    if (next == now + 1 && (gave_input_ || input_waiting())) return;
    if (deadline && next >= *deadline) return;
  }
}

void ScriptMachine::pause(std::chrono::microseconds length) {
  if (finished_) throw machine::QuitRequested();
  std::uint64_t micros = static_cast<std::uint64_t>(std::max<std::int64_t>(length.count(), 0));
  clocks_ += (micros * machine::kPitHz + 500000) / 1000000;
  if (!run_ready_commands()) finished_ = true;
}

bool ScriptMachine::run_ready_commands() {
  while (next_command_ < script_.commands.size()) {
    if (!run(script_.commands[next_command_])) return true;
    ++next_command_;
    started_ = false;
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
  add_motion(move.dx, move.dy);
  gave_input_ = true;
  return true;
}

bool ScriptMachine::run_action(const Point& point) {
  if (!started_) {
    started_ = true;
    // Far enough to pin the driver's position at (0, 0) whatever it was.
    add_motion(-32768, -32768);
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
    finished_ = true;
    throw machine::QuitRequested();
  }
  return false;
}

bool ScriptMachine::run_action(const Press&) {
  buttons_ |= kLeftButton;
  gave_input_ = true;
  return true;
}

bool ScriptMachine::run_action(const Release&) {
  buttons_ &= static_cast<std::uint16_t>(~kLeftButton);
  gave_input_ = true;
  return true;
}

bool ScriptMachine::run_action(const Scan& scan) {
  if (keyboard_handler_ != nullptr) keyboard_handler_->keyboard_interrupt(scan.code);
  gave_input_ = true;
  return true;
}

bool ScriptMachine::run_action(const Key& key) {
  if (!started_) {
    gave_input_ = true;
    if (keyboard_handler_ == nullptr) {
      bios_keys_.push_back(key.bios);
      return true;
    }
    started_ = true;
    keyboard_handler_->keyboard_interrupt(key.make);
    // The break comes a tick later so that the game's poll finds the key held.
    due_tick_ = ticks_since_start() + 1;
    return false;
  }
  if (ticks_since_start() < due_tick_) return false;
  gave_input_ = true;
  if (keyboard_handler_ != nullptr) {
    keyboard_handler_->keyboard_interrupt(static_cast<std::uint8_t>(key.make | kBreakBit));
  }
  return true;
}

bool ScriptMachine::run_action(const Screenshot& output) {
  if (frame_source_ == nullptr) {
    report("cannot write screenshot " + output.path + ": the program shows no picture yet");
    return true;
  }
  constexpr std::size_t kPixels = std::size_t{machine::kScreenWidth} * machine::kScreenHeight;
  std::vector<std::uint32_t> pixels(kPixels);
  frame_source_->render_frame(std::span<std::uint32_t, kPixels>(pixels.data(), kPixels));
  if (!png::write_rgb(output.path, machine::kScreenWidth, machine::kScreenHeight, pixels)) {
    report("cannot write screenshot " + output.path);
  }
  return true;
}

bool ScriptMachine::run_action(const State& output) {
  if (inspector_ == nullptr) {
    report("cannot write state " + output.path + ": the program reports no state");
    return true;
  }
  std::string json = inspector_->state_json(ticks_since_start()) + "\n";
  if (!write_whole_file(output.path, json.data(), json.size())) {
    report("cannot write state " + output.path);
  }
  return true;
}

bool ScriptMachine::run_action(const Record& output) {
  if (inspector_ == nullptr) {
    report("cannot write record " + output.path + ": the program reports no state");
    return true;
  }
  std::span<const std::uint8_t> record = inspector_->record();
  if (!write_whole_file(output.path, reinterpret_cast<const char*>(record.data()), record.size())) {
    report("cannot write record " + output.path);
  }
  return true;
}

bool ScriptMachine::input_waiting() const {
  return motion_dx_ != 0 || motion_dy_ != 0 || point_reads_left_ > 0 || !bios_keys_.empty();
}

void ScriptMachine::add_motion(int dx, int dy) {
  auto saturate = [](int value) {
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
  };
  motion_dx_ = saturate(motion_dx_ + dx);
  motion_dy_ = saturate(motion_dy_ + dy);
}

void ScriptMachine::log_speaker(const SpeakerEvent& event) {
  if (!sound_log_) return;
  std::ostream& log = *sound_log_;
  log << ticks_since_start();
  switch (event.kind) {
    case SpeakerEventKind::kOn:
      log << " on " << event.divisor << '\n';
      break;
    case SpeakerEventKind::kOff:
      log << " off\n";
      break;
    case SpeakerEventKind::kClick:
      log << " click\n";
      break;
    case SpeakerEventKind::kBell:
      log << " bell\n";
      break;
  }
}

void ScriptMachine::report(const std::string& problem) {
  int line = next_command_ < script_.commands.size() ? script_.commands[next_command_].line : 0;
  messages_ << label_ << ":" << line << ": " << problem << '\n';
  output_failed_ = true;
}

bool ScriptMachine::mouse_reset() {
  return script_.mouse;
}

machine::MouseMotion ScriptMachine::read_mouse_motion() {
  if (!script_.mouse) return {};
  machine::MouseMotion motion{motion_dx_, motion_dy_};
  motion_dx_ = 0;
  motion_dy_ = 0;
  if (point_reads_left_ == 2) {
    motion_dx_ = point_second_motion_.dx;
    motion_dy_ = point_second_motion_.dy;
  }
  if (point_reads_left_ > 0) --point_reads_left_;
  return motion;
}

std::uint16_t ScriptMachine::mouse_buttons() {
  return script_.mouse ? buttons_ : 0;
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

void ScriptMachine::report_fatal_file_error(machine::FileArea area, std::string_view name,
                                            std::string_view problem) {
  messages_ << files().file_error_message(area, name, problem) << "\n";
}

std::unique_ptr<ScriptMachine> make_script_machine(const HostOptions& options, HostFiles& files,
                                                   std::string& error) {
  if (!options.script) {
    error = options.program_name + ": no script given";
    return nullptr;
  }
  std::string label;
  std::string text;
  if (*options.script == "-") {
    label = "<stdin>";
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) {
      error = options.program_name + ": cannot read the script from standard input";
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
    error = parsed.error;
    return nullptr;
  }
  std::unique_ptr<std::ostream> sound_log;
  if (options.sound_log) {
    auto log = std::make_unique<std::ofstream>(*options.sound_log, std::ios::trunc);
    if (!*log) {
      error = options.program_name + ": cannot write the sound log " + options.sound_log->string();
      return nullptr;
    }
    sound_log = std::move(log);
  }
  return std::make_unique<ScriptMachine>(std::move(parsed.script), std::move(label), files,
                                         std::move(sound_log), std::cerr);
}

}  // namespace hosts::script
