#include "hosts/common/script_recorder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "hosts/common/bios_clock.h"

namespace hosts {
namespace {

constexpr auto kFlushPeriod = std::chrono::seconds(1);

std::string time_text(const machine::TimeOfDay& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u.%02u", unsigned{t.hours}, unsigned{t.minutes},
                unsigned{t.seconds}, unsigned{t.hundredths});
  return text;
}

std::string hex(unsigned value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

}  // namespace

machine::TimeOfDay recorded_start_time(std::uint64_t start_tick) {
  return time_of_day_at_tick(static_cast<std::uint32_t>(start_tick % machine::kTicksPerDay));
}

ScriptRecorder::ScriptRecorder(std::unique_ptr<std::ostream> out, const Header& header)
    : out_(std::move(out)) {
  write_line("recorded " + header.program + " " + header.version + " " + time_text(header.start) +
             (header.mouse ? " mouse" : " nomouse"));
  flush();
}

std::unique_ptr<ScriptRecorder> ScriptRecorder::open(const std::filesystem::path& path,
                                                     const Header& header) {
  auto out = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*out) return nullptr;
  return std::make_unique<ScriptRecorder>(std::move(out), header);
}

ScriptRecorder::~ScriptRecorder() {
  finish();
}

void ScriptRecorder::call_began(Call call, std::uint64_t tick) {
  if (finished_) return;
  end_current_call();
  current_ = PendingCall{call, tick, std::nullopt, false, {}};
  if (!gap_start_) gap_start_ = tick;
  flush_if_due();
}

void ScriptRecorder::scan_code(std::uint8_t code, At at) {
  add(at, true, "scan " + hex(code, 2));
}

void ScriptRecorder::keystroke(std::uint16_t word, At at) {
  add(at, true, "keystroke " + hex(word, 4));
}

void ScriptRecorder::buttons(std::uint16_t state, At at) {
  add(at, true, "buttons " + std::to_string(state));
}

void ScriptRecorder::output(std::string_view command, std::string_view path, At at) {
  add(at, false, std::string(command) + " " + std::string(path));
}

void ScriptRecorder::add(At at, bool input, std::string text) {
  if (current_) current_->lines.push_back({at, input, std::move(text)});
}

void ScriptRecorder::call_returned(std::uint64_t tick, bool as_deadline) {
  if (!current_) return;
  current_->returned_tick = tick;
  current_->as_deadline = as_deadline;
}

void ScriptRecorder::motion_read(machine::MouseMotion motion) {
  add(std::nullopt, true, "move " + std::to_string(motion.dx) + " " + std::to_string(motion.dy));
}

void ScriptRecorder::quit() {
  quit_ = true;
}

void ScriptRecorder::finish() {
  if (finished_) return;
  if (current_ && quit_) {
    write_gap_to(current_->tick);
    write_line("quit");
    current_.reset();
  } else if (current_ && current_->returned_tick) {
    // The program ended by itself after this call: it is written even when plain, so that the
    // replay does not run out of script before the program ends.
    write_gap_to(current_->tick);
    write_call(*current_);
    current_.reset();
  }
  end_current_call();
  finished_ = true;
  flush();
}

void ScriptRecorder::flush() {
  if (!unflushed_) return;
  out_->flush();
  unflushed_ = false;
  last_flush_ = std::chrono::steady_clock::now();
}

void ScriptRecorder::end_current_call() {
  if (!current_) return;
  PendingCall call = std::move(*current_);
  current_.reset();
  if (!call.returned_tick) {
    // The program stopped inside the call: the replay reaches it and ends there.
    write_gap_to(call.tick);
    return;
  }
  if (call.as_deadline && call.lines.empty()) {
    if (plain_calls_at_last_tick_ > 0 && call.tick == last_plain_tick_) {
      ++plain_calls_at_last_tick_;
    } else {
      last_plain_tick_ = call.tick;
      plain_calls_at_last_tick_ = 1;
    }
    return;
  }
  write_gap_to(call.tick);
  write_call(call);
}

// The replay's idle runs its commands as its clock gets to them: it returns a tick after an
// input, at the program's deadline, or at a `pass`; and past a `wait` it goes on with the next
// command in the same call.
void ScriptRecorder::write_call(const PendingCall& call) {
  std::uint64_t returned = *call.returned_tick;
  // Input handed over with the return runs in the tick before it, which the return follows.
  std::uint64_t handed_over = returned > call.tick ? returned - 1 : returned;
  std::uint64_t at = call.tick;
  bool input_at = false;
  for (const Line& line : call.lines) {
    std::uint64_t tick = std::max(at, line.at.value_or(handed_over));
    if (tick > at) {
      write_line("wait " + std::to_string(tick - at));
      at = tick;
      input_at = false;
    }
    write_line(line.text);
    input_at = input_at || line.input;
  }
  if (returned == at) {
    write_line("pass");
  } else {
    write_line("wait " + std::to_string(returned - at));
    // With no input the replay goes on past the wait: a return before the deadline stops there.
    if (!input_at && !call.as_deadline) write_line("pass");
  }
}

// The plain calls since the last written one pass as they did, and the next command runs in
// the call at `tick`: a wait to that tick, which ends in the first call there, and a pass for
// each plain call at that tick.
void ScriptRecorder::write_gap_to(std::uint64_t tick) {
  if (plain_calls_at_last_tick_ > 0) {
    if (gap_start_ && tick > *gap_start_) write_line("wait " + std::to_string(tick - *gap_start_));
    if (last_plain_tick_ == tick) {
      for (int i = 0; i < plain_calls_at_last_tick_; ++i) write_line("pass");
    }
  }
  plain_calls_at_last_tick_ = 0;
  gap_start_.reset();
}

void ScriptRecorder::write_line(const std::string& line) {
  *out_ << line << '\n';
  unflushed_ = true;
}

void ScriptRecorder::flush_if_due() {
  if (unflushed_ && std::chrono::steady_clock::now() - last_flush_ >= kFlushPeriod) flush();
}

}  // namespace hosts
