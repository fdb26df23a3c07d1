// The sprites of des3, the pieces of the side panel. The play screens draw by these numbers and
// the artwork generator puts its sprites at them, so this stays header-only. Sprite 63 is the
// pointer (display::kPointerSprite).
#pragma once

#include "display/sheet.h"

namespace play::panel {

// The cover of the reserve, and of the score panel.
inline constexpr int kCoverSprite = 1;
inline constexpr int kScoreBackgroundSprite = 2;

// The score's gauges: a bead of each digit, and an empty position.
struct BeadSprites {
  int units, tens, hundreds, empty;
};
inline constexpr BeadSprites kBeadSprites{3, 4, 5, 6};
inline constexpr int kBankruptMarkerSprite = 7;

// The statistics overlay: each colour's tile from 8, a blank digit cell, then digits 0 to 9.
constexpr int colour_marker_sprite(int colour) {
  return 7 + colour;
}
inline constexpr int kBlankSmallDigitSprite = 14;
constexpr int small_digit_sprite(int digit) {
  return 15 + digit;
}

// The mode panel and the clock panel share a plain plate (the training label, the clock's
// cover) and a plate with a display (the competition frame, the clock's frame).
struct PlateSprites {
  int plain, display, clock_label, result_label, level_label, clock_separator;
};
inline constexpr PlateSprites kPlateSprites{25, 26, 27, 28, 29, 30};
// The display's digits 0 to 9, which the services' numbers are written with.
constexpr int display_digit_sprite(int digit) {
  return display::kFirstNumberDigitSprite + digit;
}

// Each button's raised look, which three pressed frames follow, and the compaction button's
// look while the option is off.
struct ButtonSprites {
  int undo, end, compaction, statistics, competition_end, compaction_off;
};
inline constexpr ButtonSprites kButtonSprites{43, 47, 51, 55, 59, 42};
inline constexpr int kButtonLooks = 4;

}  // namespace play::panel
