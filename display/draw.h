// The drawing operations everything above the display calls. Each builds one BlitRequest.
#pragma once

#include "display/backend.h"
#include "machine/machine.h"

namespace display {

void draw_sprite(Backend& backend, const SheetBuffer& sheet, int sprite, int x, int y);
void draw_sprite_mirrored(Backend& backend, const SheetBuffer& sheet, int sprite, int x, int y);
// Transparent, nothing drawn above row 4.
void draw_sprite_clip_top(Backend& backend, const SheetBuffer& sheet, int sprite, int x, int y);
// The pointer image (side-panel sprite 63), transparent, clipped to the screen.
void draw_pointer_image(Backend& backend, const SheetBuffer& side_panel, int x, int y);
// Opaque, clipped to the screen.
void draw_picture(Backend& backend, const SheetBuffer& sheet, int sprite, int x, int y);
// Opaque, rows top .. bottom - 1 only.
void draw_picture_clipped(Backend& backend, const SheetBuffer& sheet, int sprite, int x, int y,
                          int top, int bottom);
// The panel-opening effect: upper panel `sprite` and lower panel `sprite + 1` of the menu sheet
// open out of row 154 in 34 steps. The original had no delay between steps and ran at the
// drawing speed of its machine; here each step is shown for a fixed short time.
void reveal_panels(Backend& backend, machine::Machine& machine, const SheetBuffer& menu_sheet,
                   int x, int sprite);

}  // namespace display
