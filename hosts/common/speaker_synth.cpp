#include "hosts/common/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "machine/machine.h"

namespace hosts {
namespace {

// The cone and case pass little above a few kHz.
constexpr double kLowPassHz = 7000.0;
// Tones fade out between these (or below them, for a low sample rate): the top of the whistle
// still sounds, and a divisor so small that its tone lies above half the sample rate would
// otherwise fold back as a loud tone of some unrelated pitch.
constexpr double kFullLevelHz = 10000.0;
constexpr double kSilentHz = 20000.0;

float audible_gain(double hz, double sample_rate) {
  double silent = std::min(kSilentHz, 0.45 * sample_rate);
  double full = std::min(kFullLevelHz, 0.2 * sample_rate);
  if (hz >= silent) return 0.0f;
  if (hz <= full) return 1.0f;
  return static_cast<float>((silent - hz) / (silent - full));
}

// Band-limited step correction around a jump of the wave (phase t, step dt, both in cycles).
double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double timer_tone_hz(std::uint16_t divisor) {
  double counts = divisor == 0 ? 65536.0 : divisor;
  return machine::kPitHz / counts;
}

void SpeakerSynth::Square::start(double hz, double sample_rate) {
  increment = hz / sample_rate;
  gain = audible_gain(hz, sample_rate);
}

float SpeakerSynth::Square::next() {
  double value = 0.0;
  if (gain > 0.0f) {
    double half = phase + 0.5;
    if (half >= 1.0) half -= 1.0;
    value = (phase < 0.5 ? 1.0 : -1.0) + poly_blep(phase, increment) - poly_blep(half, increment);
  }
  phase += increment;
  if (phase >= 1.0) phase -= std::floor(phase);
  return static_cast<float>(value) * gain;
}

SpeakerSynth::SpeakerSynth(int sample_rate)
    : sample_rate_(std::max(sample_rate, 1)),
      low_pass_coefficient_(
          static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * kLowPassHz / sample_rate_))) {
}

void SpeakerSynth::apply(const SpeakerEvent& event) {
  switch (event.kind) {
    case SpeakerEventKind::kOn:
      // A new divisor takes effect without restarting the wave that is sounding.
      if (!tone_on_) tone_.phase = 0;
      tone_.start(timer_tone_hz(event.divisor), sample_rate_);
      tone_on_ = true;
      break;
    case SpeakerEventKind::kOff:
      tone_on_ = false;
      break;
    case SpeakerEventKind::kClick:
      click_samples_left_ = static_cast<std::uint32_t>(kClickSeconds * sample_rate_);
      break;
    case SpeakerEventKind::kBell:
      bell_.phase = 0;
      bell_.start(kBellHz, sample_rate_);
      bell_samples_left_ = static_cast<std::uint32_t>(kBellSeconds * sample_rate_);
      break;
  }
}

void SpeakerSynth::apply_at(const SpeakerEvent& event, std::uint64_t sample) {
  if (sample <= rendered_ && scheduled_.empty()) {
    apply(event);
  } else {
    scheduled_.emplace_back(sample, event);
  }
}

bool SpeakerSynth::silent() const {
  return !tone_on_ && bell_samples_left_ == 0 && click_samples_left_ == 0 && scheduled_.empty();
}

void SpeakerSynth::render(std::span<float> out) {
  constexpr float kInaudible = 1e-6f;
  for (float& sample : out) {
    while (!scheduled_.empty() && scheduled_.front().first <= rendered_) {
      apply(scheduled_.front().second);
      scheduled_.pop_front();
    }
    ++rendered_;
    bool sounding = tone_on_ || bell_samples_left_ > 0 || click_samples_left_ > 0;
    if (!sounding && std::abs(stage1_) < kInaudible && std::abs(stage2_) < kInaudible) {
      stage1_ = stage2_ = 0;
      sample = 0;
      continue;
    }
    float source = 0;
    if (tone_on_) source += tone_.next();
    if (bell_samples_left_ > 0) {
      source += bell_.next();
      --bell_samples_left_;
    }
    if (click_samples_left_ > 0) {
      source += 1.0f;
      --click_samples_left_;
    }
    stage1_ += low_pass_coefficient_ * (source * kLevel - stage1_);
    stage2_ += low_pass_coefficient_ * (stage1_ - stage2_);
    sample = std::clamp(stage2_, -1.0f, 1.0f);
  }
}

}  // namespace hosts
