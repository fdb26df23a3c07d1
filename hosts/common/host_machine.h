// What every host does alike: the tick count and the time of day follow from the host's timer
// clock by the BIOS rule (bios_clock.h), the DOS file calls go to HostFiles, the speaker ports
// and the console bell to a PcSpeaker, and the game's critical-error handler is kept as DOS kept
// its vector and called when the save folder is write-protected or cannot be reached, and a file
// the program cannot do without is reported in one line. Each host adds its clock, input,
// display and the speaker's listener.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "hosts/common/host_files.h"
#include "hosts/common/pc_speaker.h"
#include "machine/machine.h"

namespace hosts {

class HostMachine : public machine::Machine {
 public:
  HostMachine(const HostMachine&) = delete;
  HostMachine& operator=(const HostMachine&) = delete;

  std::uint32_t tick_count() final;
  machine::TimeOfDay time_of_day() final;

  std::uint8_t read_port(std::uint16_t port) override;
  void write_port(std::uint16_t port, std::uint8_t value) override;
  void console_bell() override;

  machine::FileHandle open_file(machine::FileArea area, std::string_view name) override;
  machine::FileHandle create_file(machine::FileArea area, std::string_view name) override;
  int read_file(machine::FileHandle file, std::span<std::uint8_t> into) override;
  int write_file(machine::FileHandle file, std::span<const std::uint8_t> from) override;
  bool close_file(machine::FileHandle file) override;
  bool find_first(machine::FileArea area, std::string_view pattern, std::string& name) override;
  bool find_next(std::string& name) override;
  machine::CriticalErrorHandler* set_critical_error_handler(
      machine::CriticalErrorHandler* handler) override;

  // Says which file stops the program and why, in one line on the host's messages, then shows
  // that line where else the host shows such errors.
  void report_fatal_file_error(machine::FileArea area, std::string_view name,
                               std::string_view problem) final;

 protected:
  // Where the host says what stops the program: the stream, and the words each line starts with
  // (the program's name; none in a script's messages, whose other lines name the script).
  struct Messages {
    std::ostream& stream;
    std::string line_start;
  };

  // The listener hears every speaker event; it may use the host's own members, as the game
  // only reaches the ports once the host is whole.
  HostMachine(HostFiles& files, PcSpeaker::Listener speaker_listener, Messages messages);

  HostFiles& files() const { return files_; }

  // A fatal error's line, once it is said on the messages: the window's message box, the page's.
  virtual void show_fatal_error(const std::string&) {}

  // Timer input clocks since the midnight before the start; past a day once the run has
  // crossed midnight.
  virtual std::uint64_t timer_clocks() const = 0;
  // A line for the player about a failure of the save folder that the game does not show
  // itself (a full disk); standard error unless the host says more.
  virtual void say_file_problem(const std::string& message);

 private:
  // A failing call on the save folder is answered as DOS answered it: a write-protected disk or
  // an empty drive through the game's critical-error handler, which shows it, anything else
  // with a line on standard error. The call then fails.
  void answer_file_problem();
  template <typename Result>
  Result answered(Result result) {
    answer_file_problem();
    return result;
  }

  HostFiles& files_;
  Messages messages_;
  PcSpeaker speaker_;
  machine::CriticalErrorHandler* critical_error_handler_ = nullptr;
};

}  // namespace hosts
