#include "play/score.h"

#include <algorithm>

#include "play/clock_rules.h"
#include "play/competition.h"
#include "play/options.h"

namespace play {
namespace {

constexpr int kColumnCarry = 10;
constexpr int kColoursForCarryBase = 7;
constexpr std::int32_t kClearedResult = 100;
constexpr std::uint16_t kSettlementBonus = 200;
constexpr int kPerCompaction = 50;
// Each this many seconds left on the clock (times the shape's clock factor) add one.
constexpr int kSecondsPerTimePoint = 1000;
constexpr int kShownLimit = 65535;

}  // namespace

void reset_score(GameState& state) {
  state.set_score_units(0);
  state.set_score_tens(0);
  state.set_score_hundreds(0);
  sync_gauges(state);
  state.set_carry_base(static_cast<std::uint16_t>(kColoursForCarryBase - state.colour_count()));
}

void sync_gauges(GameState& state) {
  state.set_units_gauge_y(gauge_y(state.score_units()));
  state.set_tens_gauge_y(gauge_y(state.score_tens()));
  state.set_hundreds_gauge_y(gauge_y(state.score_hundreds()));
}

int carry_step(const GameState& state) {
  // The deal never gives a base below 1, so the lower bound only matters as 1 -> 2; it also
  // keeps a damaged base from making a carry that gains units.
  return std::clamp(static_cast<int>(state.carry_base()) + state.score_hundreds(), 2, kColumnCarry);
}

void gain_points(GameState& state, int points) {
  for (int point = 0; point < points; ++point) {
    int k = carry_step(state);
    int units = state.score_units() + 1;
    if (units < kColumnCarry) {
      state.set_score_units(static_cast<std::uint8_t>(units));
      continue;
    }
    state.set_score_units(static_cast<std::uint8_t>(kColumnCarry - k));
    int tens = state.score_tens() + 1;
    if (tens < kColumnCarry) {
      state.set_score_tens(static_cast<std::uint8_t>(tens));
    } else if (state.score_hundreds() >= kFullHundreds) {
      // Full: the tens stay at 9 and only the units go on moving.
      state.set_score_tens(kColumnCarry - 1);
    } else {
      state.set_score_tens(static_cast<std::uint8_t>(kColumnCarry - k));
      state.set_score_hundreds(static_cast<std::uint8_t>(state.score_hundreds() + 1));
    }
  }
  sync_gauges(state);
}

bool lose_points(GameState& state, int points) {
  for (int point = 0; point < points; ++point) {
    int units = state.score_units() - 1;
    int tens = state.score_tens();
    int hundreds = state.score_hundreds();
    if (units < 0) {
      units = 9;
      if (--tens < 0) {
        tens = 9;
        if (--hundreds < 0) {
          sync_gauges(state);
          return false;
        }
      }
    }
    state.set_score_units(static_cast<std::uint8_t>(units));
    state.set_score_tens(static_cast<std::uint8_t>(tens));
    state.set_score_hundreds(static_cast<std::uint8_t>(hundreds));
  }
  sync_gauges(state);
  return true;
}

bool score_points(GameState& state, int points) {
  if (points < 0) return lose_points(state, -points);
  gain_points(state, points);
  return true;
}

bool charge_tens_bead(GameState& state) {
  int tens = state.score_tens();
  int hundreds = state.score_hundreds();
  if (tens == 0) {
    if (hundreds == 0) return false;
    tens = kColumnCarry;
    --hundreds;
  }
  state.set_score_tens(static_cast<std::uint8_t>(tens - 1));
  state.set_score_hundreds(static_cast<std::uint8_t>(hundreds));
  sync_gauges(state);
  return true;
}

bool charge_hundreds_bead(GameState& state) {
  if (state.score_hundreds() == 0) return false;
  state.set_score_hundreds(static_cast<std::uint8_t>(state.score_hundreds() - 1));
  sync_gauges(state);
  return true;
}

std::int32_t settle_competition(const GameState& state, const Shape& shape) {
  const SettlementScale& scale = shape.traits().settlement;
  std::int32_t result =
      state.remaining_tiles() == 0
          ? kClearedResult
          : -static_cast<std::int32_t>(state.remaining_tiles()) * scale.per_tile_left;
  result_add(result, kSettlementBonus);
  if (state.option(kOptReserve)) {
    int empty = 0;
    for (int slot = 0; slot < shape.traits().reserve_slots; ++slot) {
      if (state.reserve(slot) == 0) ++empty;
    }
    result_subtract(result, static_cast<std::uint16_t>(scale.per_empty_reserve_slot * empty));
  }
  if (state.option(kOptCompaction)) {
    result_subtract(
        result, static_cast<std::uint16_t>(
                    kPerCompaction * (state.compaction_count() / scale.compactions_per_charge)));
  }
  if (state.option(kOptScore)) {
    int score = state.score_units() + 10 * state.score_tens() + 100 * state.score_hundreds();
    result_add(result, static_cast<std::uint16_t>(score / scale.score_divisor / 10));
  }
  if (state.option(kOptClock) && !clock_past_zero(state)) {
    ClockDigits clock = state.clock();
    int minutes = clock.hours * 60 + clock.minutes_tens * 10 + clock.minutes_units;
    int seconds = minutes * 60 + clock.seconds_tens * 10 + clock.seconds_units;
    result_add(result, static_cast<std::uint16_t>(
                           seconds / (kSecondsPerTimePoint * shape.traits().clock_factor)));
  }
  return result;
}

std::uint16_t shown_result(std::int32_t result, int level_index) {
  std::int64_t value = std::clamp<std::int64_t>(result, 0, kShownLimit);
  std::int64_t shown = value * (level_index + 1) / 2;
  return static_cast<std::uint16_t>(std::min<std::int64_t>(shown, kShownLimit));
}

}  // namespace play
