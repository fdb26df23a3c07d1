// --record-script: everything the program read from its machine, written as a script that the
// script host replays poll for poll. The host reports each idle and pause of the program, what
// it handed over in it (scan codes, keystrokes, button states, and in the script host its
// outputs) and where the clock stood when it returned; the motion the program read goes with
// the call before the read.
//
// A call whose return the program's deadline alone explains, with nothing handed over, is not
// written: the replay's idle gives the same. The others are written as their input followed by
// `wait N` (the ticks the idle moved the clock) or `pass` (it returned without time passing),
// and the plain calls before them as one `wait` up to the call's tick, with a `pass` for each
// plain call already at that tick, so that the input runs in exactly the same call.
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
  // Handed over in the current call.
  void scan_code(std::uint8_t code);
  void keystroke(std::uint16_t word);
  void buttons(std::uint16_t state);
  void output(std::string_view command, std::string_view path);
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
  struct PendingCall {
    Call call = Call::kIdle;
    std::uint64_t tick = 0;
    std::optional<std::uint64_t> returned_tick;
    bool as_deadline = false;
    std::vector<std::string> lines;
  };

  void end_current_call();
  void write_gap_to(std::uint64_t tick);
  void write_line(const std::string& line);
  void flush_if_due();

  std::unique_ptr<std::ostream> out_;
  std::optional<PendingCall> current_;
  // The tick of the first call after the last written one: a `wait` before the next written
  // call counts from there.
  std::optional<std::uint64_t> gap_start_;
  bool plain_calls_since_written_ = false;
  // The plain calls since then at the latest of their ticks.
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
