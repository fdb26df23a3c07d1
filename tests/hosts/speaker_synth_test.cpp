/*
 * Drives a speaker synthesizer and the timeline that feeds it, then judges the rendered samples by
 * measurement, not against stored waveforms. Events go straight into a synth, or through a
 * timeline that collects them with game times before an output exists and hands them over once it
 * opens. A buffer is then rendered, which advances the synth, so later renders continue where
 * earlier ones stopped. Pitch is measured by counting rising zero crossings, loudness by RMS or
 * peak. Game times are made-up clock values, so no test waits on a real clock.
 */
#include "hosts/common/speaker_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "hosts/common/speaker_timeline.h"

namespace hosts {
namespace {

// Samples per second in nearly every test, so 48 samples are one millisecond and 480 are ten.
constexpr int kRate = 48000;

// The divisor is the 16-bit reload value of the PC's timer, so a larger one means a lower tone.
SpeakerEvent on(std::uint16_t divisor) {
  return {SpeakerEventKind::kOn, divisor};
}
constexpr SpeakerEvent kOff{SpeakerEventKind::kOff, 0};
constexpr SpeakerEvent kClick{SpeakerEventKind::kClick, 0};
constexpr SpeakerEvent kBell{SpeakerEventKind::kBell, 0};

// The buffer starts at 99, far outside the output range, so a sample that render left unwritten
// would break the silence and peak checks instead of passing as a zero. Each call moves the synth
// on by the given number of samples.
std::vector<float> render(SpeakerSynth& synth, int samples) {
  std::vector<float> out(static_cast<std::size_t>(samples), 99.0f);
  synth.render(out);
  return out;
}

// A square wave rises through zero once per period, so over one second the count is the frequency
// in Hz. The left sample must be strictly negative, so a run of zeros counts nothing. Starting at
// index 1 also makes an empty buffer give 0.
int rising_zero_crossings(const std::vector<float>& samples) {
  int count = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) ++count;
  }
  return count;
}

// Needs at least one sample, since the sum is divided by the count. The squares are summed in
// double so that a second of samples loses little precision.
double rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double{s} * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

float peak(const std::vector<float>& samples) {
  float level = 0;
  for (float s : samples) level = std::max(level, std::abs(s));
  return level;
}

// The expected pitch is the PC timer clock of about 1193182 Hz over the divisor: 1193182 / 2000 is
// about 596.6. Divisor 0 counts as 65536, which gives 18.2.
struct ToneCase {
  std::uint16_t divisor;
  double hz;
};

class SpeakerTone : public ::testing::TestWithParam<ToneCase> {};

TEST_P(SpeakerTone, SquareWaveAtTimerClockOverDivisor) {
  const ToneCase& c = GetParam();
  EXPECT_NEAR(timer_tone_hz(c.divisor), c.hz, 0.05);
  SpeakerSynth synth(kRate);
  synth.apply(on(c.divisor));
  std::vector<float> second = render(synth, kRate);
  // The count is a whole number and the buffer may begin or end within a period, hence the margin
  // of 1.5: a tone of 18.2 Hz may count as 17, 18 or 19.
  EXPECT_NEAR(rising_zero_crossings(second), c.hz, 1.5) << c.divisor;
  // The peak is held to a range, since the wave need not reach exactly the nominal level but may
  // overshoot it by no more than 5 percent.
  EXPECT_GT(peak(second), 0.5f * SpeakerSynth::kLevel);
  EXPECT_LE(peak(second), 1.05f * SpeakerSynth::kLevel);
}

INSTANTIATE_TEST_SUITE_P(Divisors, SpeakerTone,
                         ::testing::Values(ToneCase{0, 18.2}, ToneCase{60536, 19.7},
                                           ToneCase{15000, 79.5}, ToneCase{40000, 29.8},
                                           ToneCase{2000, 596.6}, ToneCase{550, 2169.4},
                                           ToneCase{300, 3977.3}));

TEST(SpeakerSynth, SilentUntilSwitchedOnAndRightAfterSwitchedOff) {
  SpeakerSynth synth(kRate);
  std::vector<float> before = render(synth, 4800);
  EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](float s) { return s == 0.0f; }));

  // The tone has to be rendered for a while before it is switched off, or there would be no
  // sounding output left to settle.
  synth.apply(on(2000));
  render(synth, 1000);
  synth.apply(kOff);
  std::vector<float> after = render(synth, 4800);
  // The little cone settles within a millisecond, then the output is exactly zero.
  EXPECT_TRUE(
      std::all_of(after.begin() + 48, after.end(), [](float s) { return std::abs(s) < 1e-3f; }));
  // Small values are tolerated from sample 48 on, but the tail must end in a true zero, not an
  // ever smaller remainder.
  EXPECT_EQ(after.back(), 0.0f);
}

TEST(SpeakerSynth, NewDivisorChangesPitchOfTheSoundingTone) {
  SpeakerSynth synth(kRate);
  synth.apply(on(2000));
  EXPECT_NEAR(rising_zero_crossings(render(synth, kRate)), 596.6, 1.5);
  // No off event comes between the two tones: a second on event retunes the running one. 1193182 /
  // 400 is about 2983 Hz.
  synth.apply(on(400));
  EXPECT_NEAR(rising_zero_crossings(render(synth, kRate)), 2983.0, 1.5);
}

TEST(SpeakerSynth, TonesAboveHearingDoNotFoldBackIntoNoise) {
  // 23.9, 29.8 and 59.7 kHz would alias to loud tones of 24.1, 18.2 and 11.7 kHz.
  for (std::uint16_t divisor : {50, 40, 20, 2}) {
    SpeakerSynth synth(kRate);
    // At 48000 samples per second nothing above 24 kHz can be represented, so these tones must
    // come out as near silence.
    synth.apply(on(divisor));
    EXPECT_LT(rms(render(synth, kRate)), 1e-4) << divisor;
  }
  // The whistle's highest step still sounds, more quietly than its middle.
  SpeakerSynth high(kRate);
  // Divisor 100 is about 11.9 kHz, still below half the sample rate, so it must be weakened
  // without vanishing. Divisor 550, about 2.2 kHz, is the reference.
  high.apply(on(100));
  SpeakerSynth middle(kRate);
  middle.apply(on(550));
  double high_level = rms(render(high, kRate));
  EXPECT_GT(high_level, 0.01);
  EXPECT_LT(high_level, rms(render(middle, kRate)));
}

TEST(SpeakerSynth, ClickIsAShortPulse) {
  SpeakerSynth synth(kRate);
  synth.apply(kClick);
  std::vector<float> out = render(synth, kRate / 10);
  EXPECT_GT(peak(out), 0.5f * SpeakerSynth::kLevel);
  // Over within 10 ms.
  EXPECT_TRUE(std::all_of(out.begin() + kRate / 100, out.end(), [](float s) { return s == 0; }));
}

TEST(SpeakerSynth, BellIsAShortBeepOfItsOwn) {
  SpeakerSynth synth(kRate);
  synth.apply(kBell);
  // The length is cut to whole samples, so the first buffer holds the whole beep and the next one
  // starts at its end. That next buffer has 10 ms to settle before exact zeros are demanded.
  int length = static_cast<int>(SpeakerSynth::kBellSeconds * kRate);
  std::vector<float> beep = render(synth, length);
  EXPECT_NEAR(rising_zero_crossings(beep), SpeakerSynth::kBellHz * SpeakerSynth::kBellSeconds, 2);
  std::vector<float> after = render(synth, kRate / 10);
  EXPECT_TRUE(
      std::all_of(after.begin() + kRate / 100, after.end(), [](float s) { return s == 0; }));

  // Switching the timer's tone off leaves the bell sounding.
  SpeakerSynth both(kRate);
  both.apply(on(15000));
  both.apply(kBell);
  both.apply(kOff);
  // The count must match the bell alone, which shows that the off event ended the timer tone
  // without touching the bell and that no trace of the low tone adds crossings.
  EXPECT_NEAR(rising_zero_crossings(render(both, length)),
              SpeakerSynth::kBellHz * SpeakerSynth::kBellSeconds, 2);
}

TEST(SpeakerSynth, OutputDoesNotDependOnHowTheStreamIsCutIntoBuffers) {
  SpeakerSynth whole(kRate);
  SpeakerSynth pieces(kRate);
  // Both synths get the same events before either renders, so only the buffer sizes differ.
  for (SpeakerSynth* synth : {&whole, &pieces}) {
    synth->apply(on(35136));
    synth->apply(kBell);
  }
  std::vector<float> expected = render(whole, 9000);
  std::vector<float> actual;
  // The sizes add up to 9000, the length of the single buffer. They include a buffer of one sample
  // and odd sizes, so state lost or rounded at a boundary would show. The comparison is exact,
  // float by float.
  for (int size : {1, 1023, 1024, 17, 4000, 2935}) {
    std::vector<float> part = render(pieces, size);
    actual.insert(actual.end(), part.begin(), part.end());
  }
  EXPECT_EQ(actual, expected);
}

TEST(SpeakerSynth, FollowsTheDeviceSampleRate) {
  // A divisor of 2000 must still give 596.6 Hz at another rate; a synth that assumed 48000 would
  // play it at about 548 Hz.
  SpeakerSynth synth(44100);
  synth.apply(on(2000));
  std::vector<float> second(44100);
  synth.render(second);
  EXPECT_NEAR(rising_zero_crossings(second), 596.6, 1.5);
}

// A stretch of the output, in milliseconds from the first sample.
std::vector<float> stretch(const std::vector<float>& samples, int from_ms, int to_ms) {
  // The range is half open and must lie within the buffer. Multiplying before dividing keeps it
  // exact: 101 ms starts at sample 101 * 48000 / 1000 = 4848.
  return {samples.begin() + from_ms * kRate / 1000, samples.begin() + to_ms * kRate / 1000};
}

TEST(SpeakerSynth, ScheduledEventsTakeEffectAtTheirSample) {
  SpeakerSynth synth(kRate);
  // Positions count samples: 4800 is 100 ms and 9600 is 200 ms. The stretches below leave a
  // millisecond or two around each switch for the edges to settle.
  synth.apply_at(on(2000), 4800);
  synth.apply_at(kOff, 9600);
  std::vector<float> out = render(synth, 19200);
  EXPECT_EQ(rms(stretch(out, 0, 100)), 0.0);
  EXPECT_GT(rms(stretch(out, 101, 199)), 0.1);
  EXPECT_LT(rms(stretch(out, 202, 400)), 1e-3);
  EXPECT_TRUE(synth.silent());
}

using Moment = SpeakerTimeline::Clock::time_point;
// An arbitrary origin for game time; the tests use only differences between moments.
constexpr Moment kStart{};
Moment at_ms(int ms) {
  return kStart + std::chrono::milliseconds(ms);
}

// The device opens late: the beep that came and went before is played whole, at once.
TEST(SpeakerTimeline, EventsBeforeTheDeviceOpenedPlayFromItsFirstSampleWithTheirLengths) {
  // The first held event moves to sample 0 and the others keep their distance from it: 1000, 1050
  // and 1100 ms become 0, 50 and 100 ms. The tone therefore fills the first 50 ms, where 596.6 /
  // 20 is about 30 periods, and the bell starts at 100 ms.
  SpeakerTimeline timeline;
  timeline.hold(on(2000), at_ms(1000));
  timeline.hold(kOff, at_ms(1050));
  timeline.hold(kBell, at_ms(1100));
  SpeakerSynth synth(kRate);
  timeline.opened(synth);
  std::vector<float> out = render(synth, kRate / 2);
  EXPECT_GT(rms(stretch(out, 1, 49)), 0.1);
  EXPECT_NEAR(rising_zero_crossings(stretch(out, 0, 50)), 596.6 / 20, 2);
  EXPECT_LT(rms(stretch(out, 53, 99)), 1e-3);
  EXPECT_NEAR(rising_zero_crossings(stretch(out, 100, 250)), SpeakerSynth::kBellHz * 0.15, 3);
  EXPECT_LT(rms(stretch(out, 260, 500)), 1e-3);
}

TEST(SpeakerTimeline, LaterEventsKeepTheirPlaceBehindThoseStillPlayingLate) {
  SpeakerTimeline timeline;
  timeline.hold(on(2000), at_ms(0));
  SpeakerSynth synth(kRate);
  timeline.opened(synth);
  // The tone sounded for 80 ms in the game's time: it does so in the late sound too.
  timeline.play(synth, kOff, at_ms(80));
  // Nothing was rendered before the off event arrived, so applying it at once would have erased
  // the tone. It must land 80 ms after the tone's start instead.
  std::vector<float> out = render(synth, kRate / 5);
  EXPECT_GT(rms(stretch(out, 1, 79)), 0.1);
  EXPECT_LT(rms(stretch(out, 83, 200)), 1e-3);
}

TEST(SpeakerTimeline, TheSoundCatchesUpWithTheGameAtTheFirstSilence) {
  SpeakerTimeline timeline;
  timeline.hold(kClick, at_ms(0));
  SpeakerSynth synth(kRate);
  timeline.opened(synth);
  // These 10 ms play the click out, so the synth is silent when the next event arrives; that
  // silence is what lets the delay be dropped.
  render(synth, kRate / 100);
  // Half a second later in the game's time, but the click is over: the tone starts now.
  timeline.play(synth, on(2000), at_ms(500));
  // Only 100 ms are rendered, so a tone still placed 500 ms after the click would not be heard
  // here.
  std::vector<float> out = render(synth, kRate / 10);
  EXPECT_GT(rms(stretch(out, 1, 100)), 0.1);
}

TEST(SpeakerTimeline, WithNothingHeldEventsPlayAtOnce) {
  SpeakerTimeline timeline;
  SpeakerSynth synth(kRate);
  timeline.opened(synth);
  // The output has run for a second while the event carries a time of five seconds. With no held
  // sound to line up with, the tone must start in the very next buffer.
  render(synth, kRate);
  timeline.play(synth, on(2000), at_ms(5000));
  EXPECT_GT(rms(render(synth, kRate / 100)), 0.1);
}

}  // namespace
}  // namespace hosts
