#include "hosts/common/pc_speaker.h"

namespace hosts {

std::uint8_t PcSpeaker::read_port(std::uint16_t port) const {
  return port == 0x61 ? port61_ : 0;
}

void PcSpeaker::write_port(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case 0x43:
      // Control word for channel 2, low byte then high byte: the next two writes to 42h.
      if ((value & 0xC0) == 0x80) expect_high_ = false;
      break;
    case 0x42:
      if (!expect_high_) {
        low_byte_ = value;
        expect_high_ = true;
      } else {
        divisor_ = static_cast<std::uint16_t>(low_byte_ | (value << 8));
        expect_high_ = false;
        if (tone_on()) listener_({SpeakerEventKind::kOn, divisor_});
      }
      break;
    case 0x61: {
      bool was_on = tone_on();
      bool data_was_set = (port61_ & 0x02) != 0;
      port61_ = value;
      if (tone_on() && !was_on) {
        listener_({SpeakerEventKind::kOn, divisor_});
      } else if (!tone_on() && was_on) {
        listener_({SpeakerEventKind::kOff, 0});
      } else if ((value & 0x03) == 0 && data_was_set) {
        // With the gate closed the timer output stays high, so the data bit alone moves the
        // cone: dropping it by hand is heard as a click.
        listener_({SpeakerEventKind::kClick, 0});
      }
      break;
    }
    default:
      break;
  }
}

void PcSpeaker::bell() {
  listener_({SpeakerEventKind::kBell, 0});
}

}  // namespace hosts
