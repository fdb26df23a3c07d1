/*
 * Reads the local wall time and converts between a host's steady counter and timer input clocks. A
 * PitClock keeps only its starting values, so clocks_at depends on nothing but the counter it is
 * given.
 */
#include "hosts/common/pit_clock.h"

#include <algorithm>
#include <ctime>

namespace hosts {
namespace {

constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;

}  // namespace

machine::TimeOfDay local_time_of_day() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto since_second = std::chrono::duration_cast<std::chrono::milliseconds>(
      now - std::chrono::system_clock::from_time_t(seconds));
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  machine::TimeOfDay time;
  time.hours = static_cast<std::uint8_t>(local.tm_hour);
  time.minutes = static_cast<std::uint8_t>(local.tm_min);
  // A leap second reads as the last second of its minute.
  time.seconds = static_cast<std::uint8_t>(std::min(local.tm_sec, 59));
  // The conversion to time_t may round up in some libraries, which makes the difference negative;
  // the clamp keeps the result in 0 to 99.
  time.hundredths =
      static_cast<std::uint8_t>(std::clamp<long long>(since_second.count() / 10, 0, 99));
  return time;
}

// A frequency of 0 is taken as 1, so clocks_at never divides by zero.
PitClock::PitClock(std::uint64_t start_clocks, std::uint64_t counter_start,
                   std::uint64_t counter_frequency)
    : start_clocks_(start_clocks),
      counter_start_(counter_start),
      counter_frequency_(std::max<std::uint64_t>(counter_frequency, 1)) {}

// At 10,000,000 counts a second, 25,000,000 elapsed counts add 2 * 1193182 + 596591 = 2982955
// clocks.
std::uint64_t PitClock::clocks_at(std::uint64_t counter) const {
  std::uint64_t elapsed = counter - counter_start_;
  // Whole seconds and the remainder apart, so that the product never overflows 64 bits.
  return start_clocks_ + elapsed / counter_frequency_ * machine::kPitHz +
         elapsed % counter_frequency_ * machine::kPitHz / counter_frequency_;
}

// Adding kPitHz - 1 before the division rounds up: 1 clock, about 0.84 microseconds, gives 1 and
// not 0.
std::chrono::microseconds duration_of_clocks(std::uint64_t clocks) {
  return std::chrono::microseconds((clocks * kMicrosecondsPerSecond + machine::kPitHz - 1) /
                                   machine::kPitHz);
}

}  // namespace hosts
