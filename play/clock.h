// The countdown clock on the side panel. Every timed wait and pointer poll of play calls
// clock_tick, so the clock runs during play only and stands still in the menus.
#pragma once

#include "play/clock_rules.h"
#include "play/game_state.h"
#include "services/services.h"
#include "services/timer.h"

namespace play {

class Clock final : public services::ClockTicker {
 public:
  Clock(services::Services& services, GameState& state) : services_(services), state_(state) {}

  // The panel with all six digits, or its cover when the clock is off. The next change of the
  // time-of-day seconds is not counted, so the first second shown lasts a full second.
  void draw_panel();
  // Counts one second down for each change of the time-of-day seconds it sees; a long stretch
  // without calls loses time rather than catching up.
  void clock_tick() override;
  // The tick at which the time of day's seconds next change while the clock is on (at once
  // when they changed since the last clock_tick); input only while it is off.
  machine::Until next_change() override;

 private:
  // Redraws the digits from `highest` down to the seconds.
  void draw_digits(ClockDigit highest);

  services::Services& services_;
  GameState& state_;
  bool skip_next_second_ = false;
};

}  // namespace play
