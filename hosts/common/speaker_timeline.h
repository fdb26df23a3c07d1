// Speaker events for an audio device that opens after the program has begun: those that come
// before it is open are kept with their moments and played as soon as it is, the first at once
// and each as long after the one before as it came, so that no beep is lost or shortened. Later
// events follow them in the same late time until the first silence, where the sound catches up
// with the game.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "hosts/common/pc_speaker.h"
#include "hosts/common/speaker_synth.h"

namespace hosts {

class SpeakerTimeline {
 public:
  using Clock = std::chrono::steady_clock;

  // Before the device is open.
  void hold(const SpeakerEvent& event, Clock::time_point at);
  // The device is open and renders through `synth`.
  void opened(SpeakerSynth& synth);
  // Once it is open.
  void play(SpeakerSynth& synth, const SpeakerEvent& event, Clock::time_point at);

 private:
  static std::uint64_t samples_in(Clock::duration length, int sample_rate);

  std::vector<std::pair<Clock::time_point, SpeakerEvent>> held_;
  // While sound is played late: the moment of the first event held, and the sample it got.
  std::optional<Clock::time_point> late_origin_;
  std::uint64_t origin_sample_ = 0;
};

}  // namespace hosts
