#include "hosts/common/sound_log.h"

namespace hosts {

void SoundLog::write(std::uint64_t ticks_since_start, const SpeakerEvent& event) {
  if (!out_) return;
  std::ostream& log = *out_;
  log << ticks_since_start;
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

bool SoundLog::close() {
  if (!out_) return true;
  out_->flush();
  bool good = static_cast<bool>(*out_);
  out_.reset();
  return good;
}

}  // namespace hosts
