#include "play/large_squares_painter.h"

#include "display/draw.h"
#include "play/side_panel.h"
#include "services/options.h"

namespace play {
namespace {

constexpr int kEmptyCell = 235;
constexpr int kMark = 236;
constexpr int kEmptySlot = 237;
constexpr std::uint8_t kColourBits = 0x07;
constexpr std::uint8_t kContentBits = 0x7F;

// Each colour has 32 swap frames: 8 for each side the partner lies on, starting (for colour 1)
// at the sprite each side is numbered with.
constexpr int kSwapFramesPerColour = 32;
constexpr int kSwapFramesPerSide = 8;
enum class Side { kRight = 7, kLeft = 15, kBelow = 23, kAbove = 31 };

// The six clear frames of colour c are 199 + 6 (c - 1) to 204 + 6 (c - 1), shown rising.
constexpr int kClearFramesBase = 199;
constexpr int kClearFramesPerColour = 6;

int tile_sprite(int content) {
  return content == 0 ? kEmptyCell : content;
}

Side side_of(int cell, int partner) {
  if (partner == cell + 1) return Side::kRight;
  if (partner == cell - 1) return Side::kLeft;
  if (partner > cell) return Side::kBelow;
  return Side::kAbove;
}

// Entry 0 of a swap frame table is the plain tile; entries 1 to 8 are the side's eight frames
// in reverse order, so the frames run forwards as the entries count down.
int swap_sprite(int colour, Side side, int entry) {
  if (entry == 0) return colour;
  return kSwapFramesPerColour * (colour - 1) + static_cast<int>(side) +
         (kSwapFramesPerSide - entry);
}

}  // namespace

void LargeSquaresPainter::draw_tile(int sprite, Point at) {
  display::draw_sprite(services_.display, services_.sheets.tiles, sprite, at.x, at.y);
}

void LargeSquaresPainter::draw_board() {
  for (int cell = 0; cell < shape_.cell_count(); ++cell) {
    draw_tile(tile_sprite(state_.cell(cell) & kColourBits), shape_.cell_position(cell));
  }
}

void LargeSquaresPainter::draw_reserve() {
  if (!state_.option(services::kOptReserve)) {
    display::draw_sprite(services_.display, services_.sheets.side_panel, panel::kCoverSprite,
                         panel::kReserveLeft, panel::kReserveTop);
    return;
  }
  for (int slot = 0; slot < shape_.traits().reserve_slots; ++slot) {
    int colour = state_.reserve(slot);
    draw_tile(colour == 0 ? kEmptySlot : colour, shape_.reserve_position(slot));
  }
}

void LargeSquaresPainter::draw_undone(const UndoEntry& entry) {
  draw_tile(tile_sprite(entry.content & kContentBits), {entry.x, entry.y});
}

void LargeSquaresPainter::draw_swap_frame(const SwapMove& move, int frame) {
  bool exchanged = frame <= 5;
  int entry = frame - 1;
  draw_tile(swap_sprite(exchanged ? move.b_colour : move.a_colour, side_of(move.a, move.b), entry),
            shape_.cell_position(move.a));
  draw_tile(swap_sprite(exchanged ? move.a_colour : move.b_colour, side_of(move.b, move.a), entry),
            shape_.cell_position(move.b));
}

void LargeSquaresPainter::draw_clear_frame(const ClearedTile& tile, int frame) {
  int sprite = kEmptyCell;
  if (frame == 7) {
    sprite = kMark;
  } else if (frame > 0) {
    int colour = tile.colour & kColourBits;
    sprite =
        kClearFramesBase + kClearFramesPerColour * (colour - 1) + (kClearFramesPerColour - frame);
  }
  draw_tile(sprite, tile.at);
}

}  // namespace play
