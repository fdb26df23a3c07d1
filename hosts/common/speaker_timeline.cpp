#include "hosts/common/speaker_timeline.h"

namespace hosts {

std::uint64_t SpeakerTimeline::samples_in(Clock::duration length, int sample_rate) {
  auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(length).count();
  if (nanoseconds <= 0) return 0;
  return static_cast<std::uint64_t>(nanoseconds) * static_cast<std::uint64_t>(sample_rate) /
         1'000'000'000u;
}

void SpeakerTimeline::hold(const SpeakerEvent& event, Clock::time_point at) {
  held_.emplace_back(at, event);
}

void SpeakerTimeline::opened(SpeakerSynth& synth) {
  if (held_.empty()) return;
  late_origin_ = held_.front().first;
  origin_sample_ = synth.rendered();
  for (const auto& [at, event] : held_) {
    synth.apply_at(event, origin_sample_ + samples_in(at - *late_origin_, synth.sample_rate()));
  }
  held_.clear();
}

void SpeakerTimeline::play(SpeakerSynth& synth, const SpeakerEvent& event, Clock::time_point at) {
  if (late_origin_ && synth.silent()) late_origin_.reset();
  if (!late_origin_) {
    synth.apply(event);
    return;
  }
  synth.apply_at(event, origin_sample_ + samples_in(at - *late_origin_, synth.sample_rate()));
}

}  // namespace hosts
