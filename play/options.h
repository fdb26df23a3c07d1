// The options word of the game state and its bits.
#pragma once

#include <cstdint>

namespace play {

// The board shape: its index in the table of shapes (play/shapes.h).
inline constexpr std::uint16_t kOptShape = 0x0003;
inline constexpr std::uint16_t kOptCompetition = 0x0004;
// Raised by the clock at zero; the play loop then ends the game.
inline constexpr std::uint16_t kOptTimeUp = 0x0008;
// A game is dealt and can be continued.
inline constexpr std::uint16_t kOptInProgress = 0x0010;
// The helps; these three bits also pick the row of the clock's starting times.
inline constexpr std::uint16_t kOptReserve = 0x0020;
inline constexpr std::uint16_t kOptCompaction = 0x0040;
inline constexpr std::uint16_t kOptScore = 0x0080;
inline constexpr std::uint16_t kOptClock = 0x0100;
inline constexpr std::uint16_t kOptColours = 0x7E00;
inline constexpr std::uint16_t kOptSound = 0x8000;
// Colour c (1..6) is enabled when this bit is set.
constexpr std::uint16_t opt_colour(int c) {
  return static_cast<std::uint16_t>(0x0100u << c);
}
inline constexpr std::uint16_t kOptionsAtStart = 0xFE00;

}  // namespace play
