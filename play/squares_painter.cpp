#include "play/squares_painter.h"

#include "display/draw.h"
#include "play/options.h"
#include "play/side_panel.h"

namespace play {
namespace {

constexpr int kMarkFrame = 7;

// The side of `cell` that `partner` lies on: right, left, below, above.
int side_of(int cell, int partner) {
  if (partner == cell + 1) return 0;
  if (partner == cell - 1) return 1;
  if (partner > cell) return 2;
  return 3;
}

}  // namespace

void SquaresPainter::draw_tile(int sprite, Point at) {
  display::draw_sprite(services_.display, services_.sheets.tiles, sprite, at.x, at.y);
}

int SquaresPainter::tile_sprite(int content) const {
  int colour = content & kColourBits;
  return colour == 0 ? sprites_.empty_cell : plain_tile_sprite(colour);
}

// Frames 9 to 2 run through the side's frames from the first; a board with fewer frames than
// that plays them out and back. Frame 1 is the plain tile.
int SquaresPainter::swap_sprite(int colour, int side, int frame) const {
  if (frame == 1) return plain_tile_sprite(colour);
  const int n = sprites_.swap_frames_per_side;
  int index = 9 - frame;
  if (index >= n) index = 2 * n - 1 - index;
  return swap_frame_sprite(sprites_, colour, side, index);
}

void SquaresPainter::draw_board() {
  for (int cell = 0; cell < shape_.cell_count(); ++cell) draw_cell(cell, state_.cell(cell));
}

void SquaresPainter::draw_cell(int cell, std::uint8_t content) {
  draw_tile(tile_sprite(content), shape_.cell_position(cell));
}

void SquaresPainter::draw_cell_mark(int cell) {
  draw_tile(sprites_.mark, shape_.cell_position(cell));
}

void SquaresPainter::draw_reserve() {
  if (!state_.option(kOptReserve)) {
    display::draw_sprite(services_.display, services_.sheets.side_panel, panel::kCoverSprite,
                         panel::kReserveLeft, panel::kReserveTop);
    return;
  }
  for (int slot = 0; slot < shape_.traits().reserve_slots; ++slot) {
    draw_slot(slot, state_.reserve(slot));
  }
}

void SquaresPainter::draw_slot(int slot, std::uint8_t content) {
  int colour = content & kColourBits;
  draw_tile(colour == 0 ? sprites_.empty_slot : plain_tile_sprite(colour),
            shape_.reserve_position(slot));
}

void SquaresPainter::draw_slot_mark(int slot) {
  draw_tile(sprites_.mark, shape_.reserve_position(slot));
}

void SquaresPainter::draw_undone(const UndoEntry& entry) {
  draw_tile(tile_sprite(entry.content & kEntryContentBits), {entry.x, entry.y});
}

void SquaresPainter::draw_swap_frame(const SwapMove& move, int frame) {
  bool exchanged = frame <= 5;
  draw_tile(swap_sprite(exchanged ? move.b_colour : move.a_colour, side_of(move.a, move.b), frame),
            shape_.cell_position(move.a));
  draw_tile(swap_sprite(exchanged ? move.a_colour : move.b_colour, side_of(move.b, move.a), frame),
            shape_.cell_position(move.b));
}

void SquaresPainter::draw_clear_frame(const ClearedTile& tile, int frame) {
  int sprite = sprites_.empty_cell;
  if (frame == kMarkFrame) {
    sprite = sprites_.mark;
  } else if (frame > 0) {
    sprite = clear_frame_sprite(sprites_, tile.colour & kColourBits, kClearFramesPerColour - frame);
  }
  draw_tile(sprite, tile.at);
}

void SquaresPainter::draw_fall_step(FallFrame frame) {
  const int side = shape_.side();
  const int size = shape_.cell_pixels();
  const int offset = frame == FallFrame::kHalfway ? size / 2 : size;
  // The empty cell that closes the top of a falling column sits one cell above row 0; halfway
  // down only its lower part shows, and a back-end that cannot clip leaves it out.
  const bool close_top =
      frame == FallFrame::kLanded || services_.display.program().clips_transparent_draws;
  for (int column = side - 1; column >= 0; --column) {
    int lowest = side - 1;
    while (lowest >= 0 && (state_.cell(lowest * side + column) & kCellMark) == 0) --lowest;
    if (lowest < 0) continue;
    for (int row = lowest; row >= 0; --row) {
      int cell = row * side + column;
      Point at = shape_.cell_position(cell);
      draw_tile(tile_sprite(state_.cell(cell)), {at.x, at.y + offset});
    }
    if (close_top) {
      Point top = shape_.cell_position(column);
      display::draw_sprite_clip_top(services_.display, services_.sheets.tiles, sprites_.empty_cell,
                                    top.x, top.y - size + offset);
    }
  }
}

std::unique_ptr<Painter> make_large_squares_painter(services::Services& services,
                                                    const GameState& state,
                                                    const ShapeEntry& entry) {
  return std::make_unique<SquaresPainter>(
      services, state, static_cast<const SquareBoard&>(*entry.board), kLargeSquareSprites);
}

std::unique_ptr<Painter> make_small_squares_painter(services::Services& services,
                                                    const GameState& state,
                                                    const ShapeEntry& entry) {
  return std::make_unique<SquaresPainter>(
      services, state, static_cast<const SquareBoard&>(*entry.board), kSmallSquareSprites);
}

}  // namespace play
