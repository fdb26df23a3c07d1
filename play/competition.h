// The competition ladder: 304 level words, each fixing a game's shape, helps, clock and number
// of colours, and the rules that move a player along them by the settled result of each game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "play/game_state.h"
#include "play/level_pointer.h"
#include "play/options.h"
#include "play/random.h"

namespace play {

// A level word: the shape in bits 0-1, bit 2 (competition) and bit 4 set, the four play options
// at their places in the options word, and the number of colours in bits 9-15.
using LevelWord = std::uint16_t;
using LevelTable = std::array<LevelWord, kLevelCount>;

extern const LevelTable kLevelTable;

// A competition starts here: reserve and compaction, 4 colours, large squares.
inline constexpr int kFirstCompetitionLevel = 8;
inline constexpr int kLastLevel = kLevelCount - 1;

inline constexpr int kLevelColoursShift = 9;

constexpr int level_shape(LevelWord word) {
  return word & kOptShape;
}
constexpr int level_colours(LevelWord word) {
  return word >> kLevelColoursShift;
}

// The level's colour count, options and shape into the state, its colours drawn at random: all
// six start enabled, and each one to drop is the first still enabled from a random colour on.
// The sound bit stays as it was.
void apply_level_word(GameState& state, LevelWord word, Random& random);

// The 32-bit result takes 16-bit amounts, carries and borrows passing into its high word.
void result_add(std::int32_t& result, std::uint16_t amount);
void result_subtract(std::int32_t& result, std::uint16_t amount);

// The level after `level` for a settled result, which first loses the level's number: a quarter
// of what is left, rounded towards minus infinity, up or down the ladder, stopping at the last
// entry. Nothing when it falls below entry 0: the competition is over.
std::optional<int> next_level_entry(int level, std::int32_t& game_result);

}  // namespace play
