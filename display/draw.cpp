#include "display/draw.h"

#include <chrono>

namespace display {
namespace {

BlitRequest request(const SheetBuffer& sheet, int sprite, int x, int y) {
  BlitRequest r;
  r.sheet = &sheet;
  r.sprite = static_cast<std::int16_t>(sprite);
  r.x = static_cast<std::int16_t>(x);
  r.y = static_cast<std::int16_t>(y);
  return r;
}

BlitRequest clipped(const SheetBuffer& sheet, int sprite, int x, int y, int top, int bottom) {
  BlitRequest r = request(sheet, sprite, x, y);
  r.clip = kClipColumns | kClipRows;
  r.clip_top = static_cast<std::uint16_t>(top);
  r.clip_bottom = static_cast<std::uint16_t>(bottom);
  return r;
}

// About what the 68 clipped draws of the effect took on a period 16-colour machine.
constexpr std::chrono::microseconds kRevealStep{9000};

}  // namespace

void draw_sprite(Backend& backend, const SheetBuffer& sheet, int sprite, int x, int y) {
  BlitRequest r = request(sheet, sprite, x, y);
  r.transparent = 1;
  backend.blit(r);
}

void draw_sprite_mirrored(Backend& backend, const SheetBuffer& sheet, int sprite, int x, int y) {
  BlitRequest r = request(sheet, sprite, x, y);
  r.transparent = 1;
  r.mirrored = 1;
  backend.blit(r);
}

void draw_sprite_clip_top(Backend& backend, const SheetBuffer& sheet, int sprite, int x, int y) {
  BlitRequest r = clipped(sheet, sprite, x, y, 4, 200);
  r.transparent = 1;
  backend.blit(r);
}

void draw_pointer_image(Backend& backend, const SheetBuffer& side_panel, int x, int y) {
  BlitRequest r = clipped(side_panel, kPointerSprite, x, y, 0, 200);
  r.transparent = 1;
  backend.blit(r);
}

void draw_picture(Backend& backend, const SheetBuffer& sheet, int sprite, int x, int y) {
  backend.blit(clipped(sheet, sprite, x, y, 0, 200));
}

void draw_picture_clipped(Backend& backend, const SheetBuffer& sheet, int sprite, int x, int y,
                          int top, int bottom) {
  backend.blit(clipped(sheet, sprite, x, y, top, bottom));
}

void reveal_panels(Backend& backend, machine::Machine& machine, const SheetBuffer& menu_sheet,
                   int x, int sprite) {
  int upper_row = 153;
  int lower_row = 121;
  for (int step = 0; step < 34; ++step) {
    draw_picture_clipped(backend, menu_sheet, sprite, x, upper_row, 0, 154);
    draw_picture_clipped(backend, menu_sheet, sprite + 1, x, lower_row, 154, 200);
    --upper_row;
    ++lower_row;
    machine.pause(kRevealStep);
  }
}

}  // namespace display
