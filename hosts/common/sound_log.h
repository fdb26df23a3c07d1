// The sound log of --sound-log: one line per speaker event with the tick since the start, the
// same in every host, so that two runs of one game compare byte for byte.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <utility>

#include "hosts/common/pc_speaker.h"

namespace hosts {

class SoundLog {
 public:
  // Without a stream (null) it logs nothing.
  explicit SoundLog(std::unique_ptr<std::ostream> out) : out_(std::move(out)) {}

  void write(std::uint64_t ticks_since_start, const SpeakerEvent& event);
  // Flushes and closes; false when anything could not be written.
  bool close();

 private:
  std::unique_ptr<std::ostream> out_;
};

}  // namespace hosts
