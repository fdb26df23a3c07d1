// What tells the two programs apart besides their drawing: one description per program, defined
// by its display back-end.
#pragma once

#include <cstdint>

namespace display {

enum class ProgramId { kEga, kCga };

struct ProgramDescription {
  ProgramId id;
  const char* name;          // "game-ega"
  const char* window_title;  // "Swap Tiles"
  // The desktop entry's name without ".desktop", which the window's class matches so that the
  // desktop shows the entry's icon for it.
  const char* desktop_id;       // "io.swaptiles.game_ega"
  const char* sheet_extension;  // ".img"
  const char* title_extension;  // extension of "logo" and "swap"
  std::uint8_t video_mode;      // 0Dh or 04h
  // Whether a first argument beginning with a capital E changes how the colours are programmed;
  // the other program ignores it.
  bool reads_colour_switch;
  int pointer_max_x;  // 319, or 304 when the image is not clipped
  int pointer_max_y;  // 199 or 190
  // Whether set_palette and the black-out of blank_screen change the colours: with colour sets a
  // screen stays black while it is drawn and shows all at once; without, the drawing is seen.
  bool has_colour_sets;
  bool title_pictures_are_sheets;  // false: raw pictures shown with show_raw_picture
  bool swap_in_menu_sheet;         // the buffer the swap picture is loaded into
  // Whether clipped transparent draws are clipped; a back-end that never clips cannot show the
  // part of a sprite that lies below a clip edge.
  bool clips_transparent_draws;
};

}  // namespace display
