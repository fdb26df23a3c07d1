#include "hosts/common/bios_clock.h"

namespace hosts {

std::uint32_t tick_count_at(std::uint64_t clocks) {
  return static_cast<std::uint32_t>(clocks / machine::kPitClocksPerTick % machine::kTicksPerDay);
}

}  // namespace hosts
