// The files a run writes as it goes: the recording of --record-script and the sound log of
// --sound-log. Both hosts open them, let the recording tell the end of a run, and close them
// here, so that their messages and their last lines are the same in every host.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "hosts/common/options.h"
#include "hosts/common/pc_speaker.h"
#include "hosts/common/script_recorder.h"
#include "hosts/common/sound_log.h"

namespace hosts {

// Each opens the file its option names, and leaves the pointer null without the option. False
// when the file cannot be made, with `error` saying which ("PROGRAM: cannot write the sound log
// PATH"); the caller prints it and exits with status 2.
bool open_sound_log(const HostOptions& options, std::unique_ptr<std::ostream>& log,
                    std::string& error);
// For a run that starts on `start_tick`; `mouse`: the program has a mouse to replay.
bool open_recording(const HostOptions& options, std::uint64_t start_tick, bool mouse,
                    std::unique_ptr<ScriptRecorder>& recorder, std::string& error);

class RunRecording {
 public:
  // `sound_log` may be null: then the run logs no sound.
  explicit RunRecording(std::unique_ptr<std::ostream> sound_log)
      : sound_log_(std::move(sound_log)) {}

  void record_to(std::unique_ptr<ScriptRecorder> recorder) { recorder_ = std::move(recorder); }
  void log_sound_to(std::unique_ptr<std::ostream> log) { sound_log_ = SoundLog(std::move(log)); }
  // Null while the run is not recorded.
  ScriptRecorder* recorder() const { return recorder_.get(); }
  void sound(std::uint64_t ticks_since_start, const SpeakerEvent& event) {
    sound_log_.write(ticks_since_start, event);
  }

  // The program ends in the current machine call: the recording says so, and the call throws
  // QuitRequested.
  [[noreturn]] void quit();
  // Closes the recording and the sound log; false, with a line on `messages` for each that could
  // not be written, headed by `label`.
  bool finish(const std::string& label, std::ostream& messages);

 private:
  std::unique_ptr<ScriptRecorder> recorder_;
  SoundLog sound_log_;
};

}  // namespace hosts
