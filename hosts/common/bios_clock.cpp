#include "hosts/common/bios_clock.h"

#include <algorithm>

namespace hosts {

std::uint32_t tick_count_at(std::uint64_t clocks) {
  return static_cast<std::uint32_t>(clocks / machine::kPitClocksPerTick % machine::kTicksPerDay);
}

std::uint64_t pit_clocks_of(std::chrono::microseconds length) {
  std::uint64_t micros = static_cast<std::uint64_t>(std::max<std::int64_t>(length.count(), 0));
  return (micros * machine::kPitHz + 500000) / 1000000;
}

std::optional<std::uint64_t> deadline_tick(std::uint64_t now_tick, const machine::Until& until) {
  std::optional<std::uint32_t> left =
      until.ticks_left(static_cast<std::uint32_t>(now_tick % machine::kTicksPerDay));
  if (!left) return std::nullopt;
  return now_tick + std::max<std::uint32_t>(*left, 1);
}

std::uint64_t clocks_until_next_tick(std::uint64_t clocks) {
  return machine::kPitClocksPerTick - clocks % machine::kPitClocksPerTick;
}

std::optional<std::uint64_t> clocks_until(std::uint64_t clocks, const machine::Until& until) {
  std::optional<std::uint32_t> ticks = until.ticks_left(tick_count_at(clocks));
  if (!ticks) return std::nullopt;
  if (*ticks == 0) return 0;
  return clocks_until_next_tick(clocks) + std::uint64_t{*ticks - 1} * machine::kPitClocksPerTick;
}

}  // namespace hosts
