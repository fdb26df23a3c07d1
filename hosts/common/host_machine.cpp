#include "hosts/common/host_machine.h"

#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "hosts/common/bios_clock.h"

namespace hosts {

HostMachine::HostMachine(HostFiles& files, PcSpeaker::Listener speaker_listener, Messages messages)
    : files_(files), messages_(std::move(messages)), speaker_(std::move(speaker_listener)) {}

std::uint32_t HostMachine::tick_count() {
  return tick_count_at(timer_clocks());
}

machine::TimeOfDay HostMachine::time_of_day() {
  return time_of_day_at_tick(tick_count());
}

std::uint8_t HostMachine::read_port(std::uint16_t port) {
  return speaker_.read_port(port);
}

void HostMachine::write_port(std::uint16_t port, std::uint8_t value) {
  speaker_.write_port(port, value);
}

void HostMachine::console_bell() {
  speaker_.bell();
}

machine::FileHandle HostMachine::open_file(machine::FileArea area, std::string_view name) {
  return answered(files_.open_file(area, name));
}

machine::FileHandle HostMachine::create_file(machine::FileArea area, std::string_view name) {
  return answered(files_.create_file(area, name));
}

int HostMachine::read_file(machine::FileHandle file, std::span<std::uint8_t> into) {
  return answered(files_.read_file(file, into));
}

int HostMachine::write_file(machine::FileHandle file, std::span<const std::uint8_t> from) {
  return answered(files_.write_file(file, from));
}

bool HostMachine::close_file(machine::FileHandle file) {
  return answered(files_.close_file(file));
}

bool HostMachine::find_first(machine::FileArea area, std::string_view pattern, std::string& name) {
  return answered(files_.find_first(area, pattern, name));
}

bool HostMachine::find_next(std::string& name) {
  return files_.find_next(name);
}

void HostMachine::answer_file_problem() {
  std::optional<FileProblem> problem = files_.take_problem();
  if (!problem) return;
  if (problem->kind != FileProblemKind::kOther && critical_error_handler_ != nullptr) {
    // The game's handler shows the error and waits for a key; the call then fails.
    critical_error_handler_->critical_error(problem->kind == FileProblemKind::kWriteProtected
                                                ? machine::CriticalError::kWriteProtected
                                                : machine::CriticalError::kDriveNotReady);
    return;
  }
  say_file_problem(problem->message);
}

void HostMachine::say_file_problem(const std::string& message) {
  std::cerr << message << '\n';
}

void HostMachine::report_fatal_file_error(machine::FileArea area, std::string_view name,
                                          std::string_view problem) {
  std::string line = messages_.line_start + files_.file_error_message(area, name, problem);
  messages_.stream << line << '\n' << std::flush;
  show_fatal_error(line);
}

machine::CriticalErrorHandler* HostMachine::set_critical_error_handler(
    machine::CriticalErrorHandler* handler) {
  return std::exchange(critical_error_handler_, handler);
}

}  // namespace hosts
