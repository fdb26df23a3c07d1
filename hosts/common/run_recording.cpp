#include "hosts/common/run_recording.h"

#include <fstream>

#include "machine/machine.h"

namespace hosts {

bool open_sound_log(const HostOptions& options, std::unique_ptr<std::ostream>& log,
                    std::string& error) {
  if (!options.sound_log) return true;
  auto out =
      std::make_unique<std::ofstream>(*options.sound_log, std::ios::binary | std::ios::trunc);
  if (!*out) {
    error = options.program_name + ": cannot write the sound log " + options.sound_log->string();
    return false;
  }
  log = std::move(out);
  return true;
}

bool open_recording(const HostOptions& options, std::uint64_t start_tick, bool mouse,
                    std::unique_ptr<ScriptRecorder>& recorder, std::string& error) {
  if (!options.record_script) return true;
  recorder = ScriptRecorder::open(*options.record_script, {options.program_name, options.version,
                                                           recorded_start_time(start_tick), mouse});
  if (!recorder) {
    error =
        options.program_name + ": cannot write the recording " + options.record_script->string();
    return false;
  }
  return true;
}

void RunRecording::quit() {
  if (recorder_) recorder_->quit();
  throw machine::QuitRequested();
}

bool RunRecording::finish(const std::string& label, std::ostream& messages) {
  bool written = true;
  if (recorder_) {
    recorder_->finish();
    if (!recorder_->good()) {
      messages << label << ": the recording could not be written\n";
      written = false;
    }
    recorder_.reset();
  }
  if (!sound_log_.close()) {
    messages << label << ": the sound log could not be written\n";
    written = false;
  }
  return written;
}

}  // namespace hosts
