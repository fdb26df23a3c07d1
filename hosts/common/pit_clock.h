// A real-time host's timer clock, counted in timer input clocks (1193182 Hz) since midnight: it
// starts on the first BIOS tick at or after the local wall time and then runs on the host's
// steady high-resolution counter (the window's, the page's). The tick count and the time of day
// follow from it by the BIOS rule of machine/bios_clock.h, its waits by hosts/common/bios_clock.h.
#pragma once

#include <chrono>
#include <cstdint>

#include "machine/machine.h"

namespace hosts {

// The local wall time, to the hundredth (rounded down).
machine::TimeOfDay local_time_of_day();

class PitClock {
 public:
  PitClock(std::uint64_t start_clocks, std::uint64_t counter_start,
           std::uint64_t counter_frequency);

  // Timer input clocks since the midnight before the start; passes a BIOS day after midnight.
  std::uint64_t clocks_at(std::uint64_t counter) const;

 private:
  std::uint64_t start_clocks_;
  std::uint64_t counter_start_;
  std::uint64_t counter_frequency_;
};

// Rounded up, so that a wait of this length has passed the change.
std::chrono::microseconds duration_of_clocks(std::uint64_t clocks);

}  // namespace hosts
