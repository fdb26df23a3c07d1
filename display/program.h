// What tells the two programs apart besides their drawing: one description per program, defined
// by its display back-end.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace display {

enum class ProgramId { kEga, kCga };

// What is wrong with a sheet file of a program's format as loaded ("" when nothing), checked
// before anything is drawn from it: it must hold at least `sprites_needed` sprites, and every
// one of them must be drawable from inside the file.
using SheetCheck = std::string (*)(std::span<const std::uint8_t> file, int sprites_needed);

struct ProgramDescription {
  ProgramId id;
  const char* name;          // "game-ega"
  const char* window_title;  // "Swap Tiles"
  // The desktop entry's name without ".desktop", which the window's class matches so that the
  // desktop shows the entry's icon for it.
  const char* desktop_id;       // "io.swaptiles.game_ega"
  const char* sheet_extension;  // ".img"
  const char* title_extension;  // extension of "logo" and "swap"
  SheetCheck sheet_problem;
  std::uint8_t video_mode;  // 0Dh or 04h
  // Whether a first argument beginning with a capital E changes how the colours are programmed;
  // the other program ignores it.
  bool reads_colour_switch;
  int pointer_max_x;  // 319, or 304 when the image is not clipped
  int pointer_max_y;  // 199 or 190
  // The sprites a title picture's file must hold: 1 for a sheet of one picture, 0 for a raw
  // picture, which has no index.
  int title_picture_sprites;
  bool swap_in_menu_sheet;  // the buffer the swap picture is loaded into
  // Whether clipped transparent draws are clipped; a back-end that never clips cannot show the
  // part of a sprite that lies below a clip edge.
  bool clips_transparent_draws;
  // The level ladder's place in the program's data area: a saved competition's level pointer is
  // this base + 2 x the entry number.
  std::uint16_t level_pointer_base;
};

}  // namespace display
