// The countdown clock's arithmetic on the six digits of the game state.
#pragma once

#include "play/game_state.h"
#include "play/shape.h"

namespace play {

// The digits of the clock from the lowest; a count-down changes the lowest and every digit a
// borrow reaches.
enum class ClockDigit { kSecondsUnits, kSecondsTens, kMinutesUnits, kMinutesTens, kHours };

// The starting time in seconds for the options, colours and shape of the state.
int clock_start_seconds(const GameState& state, const Shape& shape);
// Sets the digits to the starting time, when the clock option is on.
void start_clock(GameState& state, const Shape& shape);
// One second less; raises OPT_TIME_UP when the clock reaches 0:00:00. The hours have no lower
// limit: one step past zero reads 255 hours. Returns the highest digit that changed.
ClockDigit count_down_second(GameState& state);
// Hours 255: the clock has stepped past zero, and stands there.
bool clock_past_zero(const GameState& state);

}  // namespace play
