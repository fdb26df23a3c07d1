#include "services/timer.h"

namespace services {
namespace {

// How far the low word moves back when the day's tick count wraps to 0 at midnight.
constexpr std::uint16_t kMidnightLowWordGap =
    static_cast<std::uint16_t>(machine::kTicksPerDay & 0xFFFF);

}  // namespace

void Timer::start_timeout(std::uint16_t ticks) {
  timeout_start_ = static_cast<std::uint16_t>(machine_.tick_count());
  timeout_length_ = ticks;
}

bool Timer::timeout_running() {
  std::uint32_t now = machine_.tick_count();
  auto elapsed = static_cast<std::uint16_t>(now - timeout_start_);
  // More ticks than today has had: the timeout began before midnight, where the count jumps
  // from 1800AFh to 0 and the low word alone would hold the wait for 176 ticks more. Timeouts
  // are far shorter than that jump, so the two readings cannot be confused.
  if (elapsed > now) elapsed = static_cast<std::uint16_t>(elapsed + kMidnightLowWordGap);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(elapsed - timeout_length_)) < 0;
}

void Timer::wait_timeout() {
  while (timeout_running()) machine_.idle();
}

void Timer::wait_timeout_ticking(ClockTicker& clock) {
  for (;;) {
    clock.clock_tick();
    if (!timeout_running()) return;
    machine_.idle();
  }
}

}  // namespace services
