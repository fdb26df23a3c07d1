// --record-script: everything the program read from its machine, written as a script that the
// script host replays poll for poll. The host reports each idle and pause of the program, what
// it handed over in it (scan codes, keystrokes, button states, and in the script host its
// outputs) and where the clock stood when it returned; the motion the program read goes with
// the call before the read.
//
// A call whose return the program's deadline alone explains, with nothing handed over, is not
// written: the replay's idle gives the same. In the others the input runs at its own tick, or,
// where the host hands it over as the call returns, in the tick before the return, and the call
// ends with `wait N` up to its return or `pass` where no time passes; the plain calls before
// them are one `wait` up to the call's tick, with a `pass` for each plain call already at that
// tick, so that the input runs in exactly the same call.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine.h"

namespace hosts {

class ScriptRecorder {
 public:
  struct Header {
    std::string program;
    std::string version;
    machine::TimeOfDay start;  // a time of day that starts the replay on the same tick
    bool mouse = true;
  };
  enum class Call { kIdle, kPause };

  ScriptRecorder(std::unique_ptr<std::ostream> out, const Header& header);
  // Null when the file cannot be made.
  static std::unique_ptr<ScriptRecorder> open(const std::filesystem::path& path,
                                              const Header& header);
  // Writes what is left (see finish) and flushes.
  ~ScriptRecorder();
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  // The program called idle (`tick`: ticks since the start, at the call) or pause (`tick`: once
  // the pause's time has passed, where the script host runs what is due).
  void call_began(Call call, std::uint64_t tick);
  // Handed over in the current call: at the tick (since the start) `at`, or, without one, as the
  // call returns.
  using At = std::optional<std::uint64_t>;
  void scan_code(std::uint8_t code, At at);
  void keystroke(std::uint16_t word, At at);
  void buttons(std::uint16_t state, At at);
  void output(std::string_view command, std::string_view path, At at);
  // The call returns with the clock at `tick`; `as_deadline`: where the program's deadline
  // alone puts it (always so for a pause).
  void call_returned(std::uint64_t tick, bool as_deadline);
  // A read of the motion counters that found motion.
  void motion_read(machine::MouseMotion motion);
  // The host ends the program in the current call: its window was closed.
  void quit();

  // Writes the current call as the last one (or the quit) and flushes; nothing is written after.
  void finish();
  // Writes out what is buffered: the host calls it before it sleeps, and it happens by itself at
  // least once a second.
  void flush();
  // False once anything could not be written.
  bool good() const { return static_cast<bool>(*out_); }

 private:
  struct Line {
    At at;
    bool input = true;  // an output is not
    std::string text;
  };
  struct PendingCall {
    Call call = Call::kIdle;
    std::uint64_t tick = 0;
    std::optional<std::uint64_t> returned_tick;
    bool as_deadline = false;
    std::vector<Line> lines;
  };

  void add(At at, bool input, std::string text);
  void end_current_call();
  void write_call(const PendingCall& call);
  void write_gap_to(std::uint64_t tick);
  void write_line(const std::string& line);
  void flush_if_due();

  std::unique_ptr<std::ostream> out_;
  std::optional<PendingCall> current_;
  // The tick of the first call after the last written one: a `wait` before the next written
  // call counts from there.
  std::optional<std::uint64_t> gap_start_;
  // The plain calls since then at the latest of their ticks; none since the last written call
  // when 0.
  std::uint64_t last_plain_tick_ = 0;
  int plain_calls_at_last_tick_ = 0;
  bool quit_ = false;
  bool finished_ = false;
  bool unflushed_ = false;
  std::chrono::steady_clock::time_point last_flush_ = std::chrono::steady_clock::now();
};

// The time of day written in a recording's header for a run that started on `start_tick`: the
// replay's first tick at or after it is that tick.
machine::TimeOfDay recorded_start_time(std::uint64_t start_tick);

}  // namespace hosts
