#include "services/sound.h"

#include <array>

namespace services {
namespace {

constexpr std::uint16_t kControlPort = 0x43;
constexpr std::uint16_t kChannel2Port = 0x42;
constexpr std::uint16_t kSpeakerPort = 0x61;
constexpr std::uint8_t kTimerGate = 0x01;
constexpr std::uint8_t kSpeakerData = 0x02;
// Channel 2, low byte then high byte, square wave, binary count.
constexpr std::uint8_t kChannel2SquareWave = 0xB6;

// Timer divisors: the tone is 1193182 / divisor Hz.
constexpr std::array<std::uint16_t, 9> kSweep{60536, 47836, 35136, 22436, 15000,
                                              22436, 35136, 47836, 60536};
constexpr std::array<std::uint16_t, 9> kWhistle{2000, 550, 400, 300, 250, 200, 150, 100, 50};
constexpr std::array<std::uint16_t, 2> kSiren{40000, 30000};

}  // namespace

void Sound::begin(std::span<const std::uint16_t> table) {
  table_ = table;
  note_ = 0;
  if (!sound_switch_.sound_on()) return;
  std::uint8_t port = machine_.read_port(kSpeakerPort);
  machine_.write_port(kSpeakerPort, static_cast<std::uint8_t>(port | kTimerGate | kSpeakerData));
  machine_.write_port(kControlPort, kChannel2SquareWave);
}

void Sound::begin_sweep() {
  begin(kSweep);
}
void Sound::begin_whistle() {
  begin(kWhistle);
}
void Sound::begin_siren() {
  begin(kSiren);
}

void Sound::send_divisor() {
  std::uint16_t divisor = table_[note_];
  machine_.write_port(kChannel2Port, static_cast<std::uint8_t>(divisor & 0xFF));
  machine_.write_port(kChannel2Port, static_cast<std::uint8_t>(divisor >> 8));
}

void Sound::step() {
  // Past the end of its table an effect keeps sounding its last divisor.
  if (!sound_switch_.sound_on() || note_ >= table_.size()) return;
  send_divisor();
  ++note_;
}

void Sound::step_back() {
  if (!sound_switch_.sound_on() || note_ >= table_.size()) return;
  send_divisor();
  // From the first entry it turns forward, so the siren alternates between its two tones.
  if (note_ == 0) {
    if (table_.size() > 1) ++note_;
  } else {
    --note_;
  }
}

void Sound::end() {
  if (!sound_switch_.sound_on()) return;
  std::uint8_t port = machine_.read_port(kSpeakerPort);
  machine_.write_port(kSpeakerPort, static_cast<std::uint8_t>(port & ~(kTimerGate | kSpeakerData)));
}

void Sound::beep() {
  if (sound_switch_.sound_on()) machine_.console_bell();
}

void Sound::tick_click() {
  if (!sound_switch_.sound_on()) return;
  std::uint8_t old = machine_.read_port(kSpeakerPort);
  auto gate_closed = static_cast<std::uint8_t>(old & ~(kTimerGate | kSpeakerData));
  // The host sounds each rise of the data bit as one short click of fixed length, standing in
  // for the delay loops the pulses were timed with.
  for (int pulse = 0; pulse < 2; ++pulse) {
    machine_.write_port(kSpeakerPort, static_cast<std::uint8_t>(gate_closed | kSpeakerData));
    machine_.write_port(kSpeakerPort, gate_closed);
  }
  machine_.write_port(kSpeakerPort, old);
}

}  // namespace services
