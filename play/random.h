// The random numbers that deal the boards.
#pragma once

#include <cstdint>

#include "machine/machine.h"

namespace play {

class Random {
 public:
  // seconds x 256 + hundredths of the DOS time of day.
  void seed_from(const machine::TimeOfDay& time);
  void set_seed(std::uint16_t seed) { seed_ = seed; }
  std::uint16_t seed() const { return seed_; }
  // 0..5; 0 comes with weight 7/37, the others 6/37 each.
  int next();

 private:
  std::uint16_t seed_ = 0;
};

}  // namespace play
