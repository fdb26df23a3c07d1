#include "hosts/common/bios_clock.h"

namespace hosts {

std::uint32_t tick_count_at(std::uint64_t clocks) {
  return static_cast<std::uint32_t>(clocks / machine::kPitClocksPerTick % machine::kTicksPerDay);
}

machine::TimeOfDay time_of_day_at_tick(std::uint32_t tick_count) {
  std::uint64_t hundredths = std::uint64_t{tick_count} * kHundredthsPerDay / machine::kTicksPerDay;
  machine::TimeOfDay time;
  time.hundredths = static_cast<std::uint8_t>(hundredths % 100);
  time.seconds = static_cast<std::uint8_t>(hundredths / 100 % 60);
  time.minutes = static_cast<std::uint8_t>(hundredths / 6000 % 60);
  time.hours = static_cast<std::uint8_t>(hundredths / 360000);
  return time;
}

std::uint64_t first_tick_at_or_after(const machine::TimeOfDay& time) {
  std::uint64_t hundredths =
      ((time.hours * 60ull + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
  // The time of day at a tick reaches `hundredths` once tick x kHundredthsPerDay does
  // hundredths x kTicksPerDay: round that tick up.
  return (hundredths * machine::kTicksPerDay + kHundredthsPerDay - 1) / kHundredthsPerDay;
}

}  // namespace hosts
