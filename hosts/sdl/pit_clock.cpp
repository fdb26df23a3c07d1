#include "hosts/sdl/pit_clock.h"

#include <algorithm>
#include <ctime>

namespace hosts::sdl {
namespace {

constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;

}  // namespace

std::uint64_t pit_clocks_of_wall_time(int hours, int minutes, int seconds,
                                      std::uint32_t nanoseconds) {
  std::uint64_t whole_seconds = static_cast<std::uint64_t>(hours) * 3600 +
                                static_cast<std::uint64_t>(minutes) * 60 +
                                static_cast<std::uint64_t>(seconds);
  std::uint64_t clocks = whole_seconds * machine::kPitHz +
                         std::uint64_t{nanoseconds} * machine::kPitHz / kNanosecondsPerSecond;
  // The BIOS day is about 0.15 s shorter than 24 hours.
  return std::min(clocks, kPitClocksPerDay - 1);
}

std::uint64_t local_wall_time_pit_clocks() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since_second).count();
  nanoseconds = std::clamp<decltype(nanoseconds)>(nanoseconds, 0, kNanosecondsPerSecond - 1);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  return pit_clocks_of_wall_time(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                                 static_cast<std::uint32_t>(nanoseconds));
}

PitClock::PitClock(std::uint64_t start_clocks, std::uint64_t counter_start,
                   std::uint64_t counter_frequency)
    : start_clocks_(start_clocks),
      counter_start_(counter_start),
      counter_frequency_(std::max<std::uint64_t>(counter_frequency, 1)) {}

std::uint64_t PitClock::clocks_at(std::uint64_t counter) const {
  std::uint64_t elapsed = counter - counter_start_;
  // Whole seconds and the remainder apart, so that the product never overflows 64 bits.
  return start_clocks_ + elapsed / counter_frequency_ * machine::kPitHz +
         elapsed % counter_frequency_ * machine::kPitHz / counter_frequency_;
}

std::uint32_t tick_count_at(std::uint64_t clocks) {
  return static_cast<std::uint32_t>(clocks % kPitClocksPerDay / machine::kPitClocksPerTick);
}

machine::TimeOfDay time_of_day_at(std::uint64_t clocks) {
  std::uint64_t hundredths = clocks % kPitClocksPerDay * 100 / machine::kPitHz;
  machine::TimeOfDay time;
  time.hundredths = static_cast<std::uint8_t>(hundredths % 100);
  time.seconds = static_cast<std::uint8_t>(hundredths / 100 % 60);
  time.minutes = static_cast<std::uint8_t>(hundredths / 6000 % 60);
  time.hours = static_cast<std::uint8_t>(hundredths / 360000);
  return time;
}

std::uint64_t clocks_until_next_change(std::uint64_t clocks) {
  std::uint64_t in_day = clocks % kPitClocksPerDay;
  std::uint64_t next_tick = (in_day / machine::kPitClocksPerTick + 1) * machine::kPitClocksPerTick;
  std::uint64_t next_second = (in_day / machine::kPitHz + 1) * machine::kPitHz;
  return std::min(next_tick, next_second) - in_day;
}

std::chrono::microseconds duration_of_clocks(std::uint64_t clocks) {
  return std::chrono::microseconds((clocks * kMicrosecondsPerSecond + machine::kPitHz - 1) /
                                   machine::kPitHz);
}

}  // namespace hosts::sdl
