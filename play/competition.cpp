#include "play/competition.h"

#include <algorithm>

namespace play {
namespace {

// Every level word has the competition bit and bit 4 set; bit 4 does nothing, since the shell
// sets or clears the game in progress right after a level is applied.
constexpr LevelWord kLevelMark = kOptCompetition | kOptInProgress;
constexpr int kAllColours = 6;
constexpr int kShapeCount = 4;
constexpr int kHexagonsShape = 3;
// Hexagons are never dealt with 2 colours.
constexpr int kFewestHexagonColours = 3;

// From the outside in: eight groups of helps and score, each with the clock off then on, each
// half with 6 down to 2 colours, each colour count with the shapes in order.
constexpr LevelTable build_level_table() {
  constexpr std::array<LevelWord, 8> kGroups{
      kOptReserve | kOptCompaction,
      kOptReserve | kOptCompaction | kOptScore,
      kOptReserve,
      kOptReserve | kOptScore,
      kOptCompaction,
      kOptCompaction | kOptScore,
      0,
      kOptScore,
  };
  LevelTable table{};
  std::size_t entry = 0;
  for (LevelWord group : kGroups) {
    for (LevelWord clock : {LevelWord{0}, kOptClock}) {
      for (int colours = kAllColours; colours >= 2; --colours) {
        for (int shape = 0; shape < kShapeCount; ++shape) {
          if (shape == kHexagonsShape && colours < kFewestHexagonColours) continue;
          table[entry++] = static_cast<LevelWord>(kLevelMark | group | clock | shape |
                                                  colours << kLevelColoursShift);
        }
      }
    }
  }
  return table;
}

}  // namespace

constinit const LevelTable kLevelTable = build_level_table();

void apply_level_word(GameState& state, LevelWord word, Random& random) {
  int colours = level_colours(word);
  state.set_colour_count(static_cast<std::uint8_t>(colours));
  std::uint16_t enabled = kOptColours;
  for (int dropped = 0; dropped < kAllColours - colours; ++dropped) {
    int colour = random.next() + 1;
    while ((enabled & opt_colour(colour)) == 0) colour = colour % kAllColours + 1;
    enabled = static_cast<std::uint16_t>(enabled & ~opt_colour(colour));
  }
  constexpr std::uint16_t kLevelBits = 0x01FF;
  state.set_options(
      static_cast<std::uint16_t>((word & kLevelBits) | enabled | (state.options() & kOptSound)));
}

void result_add(std::int32_t& result, std::uint16_t amount) {
  result = static_cast<std::int32_t>(static_cast<std::uint32_t>(result) + amount);
}

void result_subtract(std::int32_t& result, std::uint16_t amount) {
  result = static_cast<std::int32_t>(static_cast<std::uint32_t>(result) - amount);
}

std::optional<int> next_level_entry(int level, std::int32_t& game_result) {
  result_subtract(game_result, static_cast<std::uint16_t>(level));
  // The arithmetic shift takes the quarter towards minus infinity: -1 to -4 give -1.
  std::int64_t entry = std::int64_t{level} + (game_result >> 2);
  if (entry < 0) return std::nullopt;
  return static_cast<int>(std::min<std::int64_t>(entry, kLastLevel));
}

}  // namespace play
