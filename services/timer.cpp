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

std::uint32_t Timer::ticks_left(std::uint32_t now) const {
  auto elapsed = static_cast<std::uint16_t>(now - timeout_start_);
  // More ticks than today has had: the timeout began before midnight, where the count jumps
  // from 1800AFh to 0 and the low word alone would hold the wait for 176 ticks more. Timeouts
  // are far shorter than that jump, so the two readings cannot be confused.
  if (elapsed > now) elapsed = static_cast<std::uint16_t>(elapsed + kMidnightLowWordGap);
  auto over = static_cast<std::int16_t>(static_cast<std::uint16_t>(elapsed - timeout_length_));
  return over < 0 ? static_cast<std::uint32_t>(-over) : 0;
}

bool Timer::timeout_running() {
  return ticks_left(machine_.tick_count()) > 0;
}

machine::Until Timer::timeout_end() {
  std::uint32_t now = machine_.tick_count();
  std::uint32_t left = ticks_left(now);
  return left > 0 ? machine::Until::tick(now + left) : machine::Until::input();
}

void Timer::wait_timeout() {
  for (machine::Until end = timeout_end(); end.deadline; end = timeout_end()) machine_.idle(end);
}

void Timer::wait_timeout_ticking(ClockTicker& clock) {
  for (;;) {
    clock.clock_tick();
    const machine::Until end = timeout_end();
    if (!end.deadline) return;
    machine_.idle(machine::Until::sooner(end, clock.next_change(), machine_.tick_count()));
  }
}

}  // namespace services
