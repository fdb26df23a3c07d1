// The PC speaker as audio samples: the timer's square wave while the gate and data bits are
// set, a short pulse for each click of the data bit, and the console bell, all through a
// gentle low-pass like the small cone in a PC case.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <utility>

#include "hosts/common/pc_speaker.h"

namespace hosts {

class SpeakerSynth {
 public:
  static constexpr double kBellHz = 900.0;
  static constexpr double kBellSeconds = 0.15;
  static constexpr double kClickSeconds = 0.002;
  // Peak level of the square wave before the low-pass, of full scale.
  static constexpr float kLevel = 0.25f;

  explicit SpeakerSynth(int sample_rate);

  void apply(const SpeakerEvent& event);
  // Applies the event when the sample of that number (counting every sample rendered from the
  // first) is reached; at once when it has passed. Events come in their order.
  void apply_at(const SpeakerEvent& event, std::uint64_t sample);
  // Mono samples in -1..1; adds nothing after the sounds have ended.
  void render(std::span<float> out);
  std::uint64_t rendered() const { return rendered_; }
  int sample_rate() const { return static_cast<int>(sample_rate_); }
  // Nothing sounds, and nothing is waiting to.
  bool silent() const;

 private:
  struct Square {
    double phase = 0;      // 0..1, high in the first half
    double increment = 0;  // cycles per sample
    float gain = 0;
    void start(double hz, double sample_rate);
    float next();
  };

  double sample_rate_;
  bool tone_on_ = false;
  Square tone_;
  Square bell_;
  std::uint32_t bell_samples_left_ = 0;
  std::uint32_t click_samples_left_ = 0;
  float low_pass_coefficient_;
  float stage1_ = 0;
  float stage2_ = 0;
  std::uint64_t rendered_ = 0;
  std::deque<std::pair<std::uint64_t, SpeakerEvent>> scheduled_;
};

// The tone of a timer divisor (0 counts as 65536).
double timer_tone_hz(std::uint16_t divisor);

}  // namespace hosts
