/*
 * Decides at each call whether a changed or invalidated picture goes to the screen now or waits
 * out the display refresh, and measures how long the answered poll took. Clock reads and pointer
 * moves leave counter stamps, which present_if_due() uses up or clears. A present held back leaves
 * only a due time: the caller waits for counts_until_present() and then calls present_if_due()
 * again.
 */
#include "hosts/sdl/present_pacing.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "hosts/sdl/sdl_screen.h"

namespace hosts::sdl {

namespace {

constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;

}  // namespace

std::chrono::microseconds duration_of_counts(std::uint64_t counts, std::uint64_t frequency) {
  // The product fits 64 bits for counts up to about 1.8e13; `frequency` must not be 0.
  return std::chrono::microseconds(counts * kMicrosecondsPerSecond / frequency);
}

PresentPacing::PresentPacing(Screen& screen, std::uint64_t counter_frequency)
    : screen_(screen), counter_frequency_(counter_frequency) {}

void PresentPacing::clock_read(std::uint64_t tick) const {
  if (tick != seen_tick_) {
    seen_tick_ = tick;
    tick_seen_counter_ = SDL_GetPerformanceCounter();
  }
}

void PresentPacing::pointer_moved() {
  if (!moved_counter_) moved_counter_ = SDL_GetPerformanceCounter();
}

std::optional<std::uint64_t> PresentPacing::counts_until_present(std::uint64_t now) const {
  if (!present_due_counter_) return std::nullopt;
  return *present_due_counter_ > now ? *present_due_counter_ - now : 0;
}

void PresentPacing::present_if_due() {
  bool changed = frame_.changed();
  // A read that moved the pointer, or a new tick, that changed nothing waits for nothing.
  if (!changed) {
    moved_counter_.reset();
    tick_seen_counter_.reset();
  }
  if (!changed && !redraw_needed_) {
    present_due_counter_.reset();
    return;
  }
  std::uint64_t now = SDL_GetPerformanceCounter();
  std::uint64_t refresh_period =
      counter_frequency_ / static_cast<std::uint64_t>(std::max(screen_.refresh_hz(), 1));
  // At 60 Hz with a 10 MHz counter the period is 166666 counts: 100000 counts after the last
  // present, this one is held back for another 66666. The stamps and the redraw flag stay set for
  // the later call.
  if (now - last_present_counter_ < refresh_period) {
    present_due_counter_ = last_present_counter_ + refresh_period;
    return;
  }
  // The poll the picture answers: the mouse's, which is the one a player waits on, else the
  // clock's that ended an animation frame.
  std::optional<std::uint64_t> asked = !changed         ? std::nullopt
                                       : moved_counter_ ? moved_counter_
                                                        : tick_seen_counter_;
  if (changed) screen_.set_frame(frame_.take());
  screen_.present();
  if (asked) {
    std::uint64_t shown = SDL_GetPerformanceCounter();
    // The min keeps the unsigned difference from wrapping if the stamp is later than `shown`.
    latency_.add(duration_of_counts(shown - std::min(*asked, shown), counter_frequency_));
  }
  ++presents_;
  screen_.settle_present_path();
  moved_counter_.reset();
  tick_seen_counter_.reset();
  redraw_needed_ = false;
  // `now` was read before presenting, so the time the present took counts towards the next refresh
  // period.
  last_present_counter_ = now;
  present_due_counter_.reset();
}

std::string PresentPacing::stats() const {
  char refresh[48];
  std::snprintf(refresh, sizeof refresh, " (a display refresh is %.1f ms)",
                1000.0 / std::max(screen_.refresh_hz(), 1));
  return latency_.summary(presents_) + refresh;
}

}  // namespace hosts::sdl
