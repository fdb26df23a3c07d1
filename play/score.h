// The score: three digit columns shown as bead gauges, where a carry costs more points as the
// hundreds fill up and with fewer colours, and a borrow is plainly decimal. Also the settlement
// of a competition game.
#pragma once

#include <cstdint>

#include "play/game_state.h"
#include "play/shape.h"

namespace play {

// The y of the first bead of a gauge; each further bead sits 6 pixels higher.
inline constexpr int kGaugeBottom = 190;
inline constexpr int kBeadStep = 6;
inline constexpr int kFullHundreds = 10;

constexpr std::uint16_t gauge_y(int digit) {
  return static_cast<std::uint16_t>(kGaugeBottom - kBeadStep * digit);
}

// Score 0, empty gauges, and the carry base of the deal's colour count.
void reset_score(GameState& state);
// Each gauge position from its digit.
void sync_gauges(GameState& state);

// The number of units a carry into the tens (and tens into the hundreds) takes for the next
// point: 7 - colours + hundreds, at least 2 and at most 10.
int carry_step(const GameState& state);

void gain_points(GameState& state, int points);
// False when the score cannot pay (the hundreds would go below 0): the score is then left as it
// was after the last point it could pay, and the move has to be taken back.
bool lose_points(GameState& state, int points);
// Gains positive points or loses negative ones; false when a loss cannot be paid.
bool score_points(GameState& state, int points);
// The price of a placement: one tens bead, a hundreds bead broken into ten tens when the tens
// are 0. False, and nothing charged, when tens and hundreds are both 0.
bool charge_tens_bead(GameState& state);
// The price of a compaction. False, and nothing charged, when the hundreds are 0.
bool charge_hundreds_bead(GameState& state);

// The settled result of a competition game from what the board, the reserve, compaction, the
// score and the clock show at its end. The clock adds one for each 1000 seconds left (4000 on
// small squares): no starting time is that long, so only a record edited by hand shows it.
std::int32_t settle_competition(const GameState& state, const Shape& shape);
// The result as shown on the mode panel: clamped to 0..65535, scaled by the level.
std::uint16_t shown_result(std::int32_t result, int level_index);

}  // namespace play
