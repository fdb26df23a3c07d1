// The speaker as the ports drive it: timer channel 2 (control 43h, counter 42h, low byte then
// high byte) and port 61h (bit 0 the timer gate, bit 1 the speaker data).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace hosts {

enum class SpeakerEventKind { kOn, kOff, kClick, kBell };

struct SpeakerEvent {
  SpeakerEventKind kind;
  std::uint16_t divisor;  // for kOn
};

class PcSpeaker {
 public:
  using Listener = std::function<void(const SpeakerEvent&)>;
  explicit PcSpeaker(Listener listener) : listener_(std::move(listener)) {}

  std::uint8_t read_port(std::uint16_t port) const;
  void write_port(std::uint16_t port, std::uint8_t value);
  void bell();

  // A square wave sounds while both bits are set; a divisor of 0 counts as 65536.
  bool tone_on() const { return (port61_ & 0x03) == 0x03; }
  std::uint16_t divisor() const { return divisor_; }

 private:
  Listener listener_;
  std::uint8_t port61_ = 0;
  std::uint16_t divisor_ = 0;
  std::uint8_t low_byte_ = 0;
  bool expect_high_ = false;
};

}  // namespace hosts
