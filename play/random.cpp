#include "play/random.h"

namespace play {

void Random::seed_from(const machine::TimeOfDay& time) {
  seed_ = static_cast<std::uint16_t>(time.seconds * 256 + time.hundredths);
}

int Random::next() {
  seed_ = static_cast<std::uint16_t>(seed_ * 773u + 32377u);
  // r takes 37 values: k = 0 comes from seven of them, every other k from six.
  return seed_ % 37 % 6;
}

}  // namespace play
