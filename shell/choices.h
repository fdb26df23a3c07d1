// The sixteen state records of the settings and colour screens: the mode, the board shapes, the
// four options and the six colours, each a widget whose state says whether it is chosen.
#pragma once

#include <array>
#include <cstdint>

#include "services/widgets.h"
#include "shell/game_data.h"

namespace shell {

// Record ids; a record is stored at index id - 1.
inline constexpr int kCompetitionChoice = 1;
inline constexpr int kTrainingChoice = 2;
inline constexpr int kFirstShapeChoice = 3;
inline constexpr int kLastShapeChoice = 6;
inline constexpr int kReserveChoice = 7;
inline constexpr int kCompactionChoice = 8;
inline constexpr int kScoreChoice = 9;
inline constexpr int kClockChoice = 10;
inline constexpr int kFirstColourChoice = 11;
inline constexpr int kLastColourChoice = 16;

// Where the record's box lies; its id is the record's.
const services::Widget& choice(int id);
// The options-word bit of an option or colour record (ids 7..16).
std::uint16_t choice_bit(int id);
// Whether the record shows as chosen: the mode and the option and colour records by the options
// word, the shapes by the one selected.
bool choice_on(const GameData& game, int id);

// The shape of the options word becomes the selected one.
void select_options_shape(GameData& game);

// True when the pointer is inside the 35 x 26 click box at the record's corner.
bool pointer_in_box(const GameData& game, const services::Widget& record);
// True when the pointer is on the arrow to the next screen, whose click area is `height` rows.
bool pointer_on_arrow(const GameData& game, int height);
// Waits one tick with the arrow shown pressed, the pointer hidden meanwhile.
void show_arrow_pressed(GameData& game);
// The record's mark in the look of the screen that is up.
void draw_choice_mark(GameData& game, const services::Widget& record, bool on);
// Any change to the options ends the game in progress: it cannot be resumed afterwards.
void abandon_game_in_progress(GameData& game);

// Colour toggles in dsm2: colour k's toggle on is kFirstColourOn + k - 1; one that is off shows
// kColourOff.
inline constexpr int kColourOff = 11;
inline constexpr int kFirstColourOn = 12;
// Colour k's sample in dsm2 is kFirstColourSample + k - 1; the sixth is the sheet's last sprite.
inline constexpr int kFirstColourSample = 19;
inline constexpr int kLastColourSample = kFirstColourSample + 5;

// The arrow between the settings and the colour screen, and its pressed look, in dsm2.
inline constexpr int kArrowX = 272;
inline constexpr int kArrowY = 70;
inline constexpr int kArrowPicture = 5;
inline constexpr int kArrowPressed = 6;

}  // namespace shell
