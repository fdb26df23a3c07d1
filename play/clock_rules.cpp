#include "play/clock_rules.h"

#include <algorithm>
#include <array>

#include "play/options.h"

namespace play {
namespace {

// Rows by the help options (reserve 1 + compaction 2 + score 4), columns by the colours.
constexpr std::array<std::array<int, 4>, 8> kStartTimeTable{{
    {75, 180, 195, 210},
    {150, 180, 240, 300},
    {135, 180, 270, 360},
    {120, 180, 240, 420},
    {75, 180, 210, 300},
    {150, 210, 270, 450},
    {180, 225, 360, 405},
    {240, 240, 300, 480},
}};
constexpr int kHelpBitsShift = 5;
constexpr int kHelpBitsMask = 7;
constexpr std::uint8_t kPastZeroHours = 255;

}  // namespace

int clock_start_seconds(const GameState& state, const Shape& shape) {
  int row = (state.options() >> kHelpBitsShift) & kHelpBitsMask;
  int column = std::clamp(state.colour_count() - shape.traits().fewest_colours, 0, 3);
  return kStartTimeTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] *
         shape.traits().clock_factor;
}

void start_clock(GameState& state, const Shape& shape) {
  if (!state.option(kOptClock)) return;
  int seconds = clock_start_seconds(state, shape);
  int minutes = seconds / 60;
  ClockDigits d;
  d.seconds_tens = static_cast<std::uint8_t>(seconds % 60 / 10);
  d.seconds_units = static_cast<std::uint8_t>(seconds % 60 % 10);
  d.hours = static_cast<std::uint8_t>(minutes / 60);
  d.hours_tens = 0;
  d.minutes_tens = static_cast<std::uint8_t>(minutes % 60 / 10);
  d.minutes_units = static_cast<std::uint8_t>(minutes % 60 % 10);
  state.set_clock(d);
}

ClockDigit count_down_second(GameState& state) {
  ClockDigits d = state.clock();
  ClockDigit changed = ClockDigit::kSecondsUnits;
  if (d.seconds_units-- == 0) {
    d.seconds_units = 9;
    changed = ClockDigit::kSecondsTens;
    if (d.seconds_tens-- == 0) {
      d.seconds_tens = 5;
      changed = ClockDigit::kMinutesUnits;
      if (d.minutes_units-- == 0) {
        d.minutes_units = 9;
        changed = ClockDigit::kMinutesTens;
        if (d.minutes_tens-- == 0) {
          d.minutes_tens = 5;
          changed = ClockDigit::kHours;
          --d.hours;
        }
      }
    }
  } else if (d.seconds_units == 0 && d.seconds_tens == 0 && d.minutes_units == 0 &&
             d.minutes_tens == 0 && d.hours == 0) {
    state.set_option(kOptTimeUp, true);
  }
  state.set_clock(d);
  return changed;
}

bool clock_past_zero(const GameState& state) {
  return state.clock().hours == kPastZeroHours;
}

}  // namespace play
