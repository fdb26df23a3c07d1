// When the window presents: at the program's waits, once the picture changed or the window
// needs drawing again, and at most once per display refresh (a present due sooner is held back,
// and the wait ends for it when the refresh comes). With --stats it keeps how long each input
// took to reach the screen: from the poll the picture answers to the end of its present.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "hosts/common/latency_stats.h"
#include "hosts/common/presented_frame.h"
#include "machine/machine.h"

namespace hosts::sdl {

class Screen;

// Performance counter counts as time, rounded down.
std::chrono::microseconds duration_of_counts(std::uint64_t counts, std::uint64_t frequency);

class PresentPacing {
 public:
  PresentPacing(Screen& screen, std::uint64_t counter_frequency);

  void set_frame_source(const machine::FrameSource* source) { frame_.set_source(source); }
  // The window must be drawn again though the picture is the same (shown, resized, toggled).
  void redraw() { redraw_needed_ = true; }
  // The display lost what was presented: the picture is sent anew.
  void textures_lost() { frame_.forget_taken(); }

  // The tick running when the run starts, which no poll of the program saw.
  void started_on_tick(std::uint64_t tick) { seen_tick_ = tick; }
  // A read of the program's clock; the first that sees a new tick may be what a present answers.
  void clock_read(std::uint64_t tick) const;
  // A read of the mouse that moved the pointer.
  void pointer_moved();

  void present_if_due();
  // Counts from the counter `now` until the present held back is due (0 once it is); none while
  // no present is held back.
  std::optional<std::uint64_t> counts_until_present(std::uint64_t now) const;

  // "input to present: ... (a display refresh is 16.7 ms)"
  std::string stats() const;

 private:
  Screen& screen_;
  std::uint64_t counter_frequency_;
  PresentedFrame frame_;
  bool redraw_needed_ = true;
  std::uint64_t last_present_counter_ = 0;
  // When a present was held back to keep to one per display refresh.
  std::optional<std::uint64_t> present_due_counter_;

  LatencyStats latency_;
  std::uint64_t presents_ = 0;
  // Since the last present: the first mouse read that moved the pointer, and the first read of
  // the clock that saw a new tick (reads of the clock only note it).
  std::optional<std::uint64_t> moved_counter_;
  mutable std::uint64_t seen_tick_ = 0;
  mutable std::optional<std::uint64_t> tick_seen_counter_;
};

}  // namespace hosts::sdl
