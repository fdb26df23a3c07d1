#include "play/hex_tri/triangles_painter.h"

#include <array>

#include "display/draw.h"
#include "play/hex_tri/triangle_sprites.h"
#include "play/side_panel.h"

namespace play {
namespace {

constexpr int kMarkFrame = 7;
constexpr int kFramePieceLeft = 8;
constexpr int kFramePieceRight = 194;
constexpr int kFrameTop = 4;
constexpr int kBottomBorderTop = 183;
// The side pieces close the frame's sides below the last row's sprites, down to y 195.
constexpr std::array<int, 2> kBottomSideRows{183, 185};

// Where the first moving tile of an exchange is drawn, by frame index 0 to 3, from its own
// cell; the second never moves. A horizontal exchange's first tile is the mirrored left one:
// x - 12 puts it in its own cell, x + 4 carries it 16 pixels towards its partner.
constexpr std::array<int, 4> kSideExchangeDx{-12, 4, 4, 4};
constexpr std::array<int, 4> kVerticalExchangeDy{0, 3, 6, 10};

}  // namespace

void TrianglesPainter::draw_plain(int sprite, Point at) {
  display::draw_sprite(services_.display, services_.sheets.tiles, sprite, at.x, at.y);
}

void TrianglesPainter::draw_pointing_left(int sprite, Point at) {
  display::draw_sprite_mirrored(services_.display, services_.sheets.tiles, sprite,
                                at.x - tri::kMirrorShift, at.y);
}

void TrianglesPainter::draw_oriented(int sprite, Point at, bool right) {
  if (right) {
    draw_plain(sprite, at);
  } else {
    draw_pointing_left(sprite, at);
  }
}

void TrianglesPainter::draw_tri_cell(int content, Point at, bool right) {
  if (content == 0) {
    draw_oriented(tri::kEmptyCellSprite, at, right);
  } else {
    draw_plain(right ? tri::right_tile_sprite(content) : tri::left_tile_sprite(content), at);
  }
}

void TrianglesPainter::draw_board() {
  draw_plain(tri::kSideFrameSprite, {kFramePieceLeft, kFrameTop});
  for (int column = 0; column < Triangles::kColumns; ++column) {
    // Above row 0 lies the lower half of a triangle of row -1, pointing the other way.
    Point at{Triangles::kLeft + Triangles::kColumnPixels * column, kFrameTop};
    draw_oriented(tri::kTopFrameSprite, at, column % 2 == 0);
  }
  draw_plain(tri::kSideFrameSprite, {kFramePieceRight, kFrameTop});
  for (int row = 0; row < Triangles::kRows; ++row) {
    const int y = Triangles::kTop + Triangles::kRowPixels * row;
    draw_plain(tri::kSideFrameSprite, {kFramePieceLeft, y});
    for (int column = 0; column < Triangles::kColumns; ++column) {
      const int cell = Triangles::cell_of(row, column);
      draw_cell(cell, state_.cell(cell));
    }
    draw_plain(tri::kSideFrameSprite, {kFramePieceRight, y});
  }
  for (int y : kBottomSideRows) draw_plain(tri::kSideFrameSprite, {kFramePieceLeft, y});
  for (int column = 0; column < Triangles::kColumns; ++column) {
    Point at{Triangles::kLeft + Triangles::kColumnPixels * column, kBottomBorderTop};
    draw_oriented(tri::kBottomFrameSprite, at, column % 2 != 0);
  }
  for (int y : kBottomSideRows) draw_plain(tri::kSideFrameSprite, {kFramePieceRight, y});
}

void TrianglesPainter::draw_cell(int cell, std::uint8_t content) {
  draw_tri_cell(content & kColourBits, shape_.cell_position(cell),
                Triangles::cell_points_right(cell));
}

void TrianglesPainter::draw_cell_mark(int cell) {
  draw_oriented(tri::kMarkSprite, shape_.cell_position(cell), Triangles::cell_points_right(cell));
}

void TrianglesPainter::draw_reserve() {
  panel::draw_reserve_over_cover(services_, state_, shape_.traits().reserve_slots, *this);
}

void TrianglesPainter::draw_slot(int slot, std::uint8_t content) {
  const int colour = content & kColourBits;
  const bool right = Triangles::slot_points_right(slot);
  int sprite = right ? tri::kEmptyRightSlotSprite : tri::kEmptyLeftSlotSprite;
  if (colour != 0) sprite = right ? tri::right_tile_sprite(colour) : tri::left_tile_sprite(colour);
  draw_plain(sprite, shape_.reserve_position(slot));
}

void TrianglesPainter::draw_slot_mark(int slot) {
  draw_oriented(tri::kMarkSprite, shape_.reserve_position(slot),
                Triangles::slot_points_right(slot));
}

void TrianglesPainter::draw_undone(const UndoEntry& entry) {
  draw_tri_cell(entry.content & kColourBits, {entry.x, entry.y},
                (entry.content & kOrientRight) != 0);
}

void TrianglesPainter::draw_swap_frame(const SwapMove& move, int frame) {
  // The first tile is the left one of a horizontal pair (it points left) or the upper one of a
  // vertical pair, the lower-numbered cell either way; each shows its colour from before the
  // exchange until frame 5.
  const bool horizontal = move.a / Triangles::kColumns == move.b / Triangles::kColumns;
  const bool a_first = move.a < move.b;
  const int first = a_first ? move.a : move.b;
  const int second = a_first ? move.b : move.a;
  const std::uint8_t first_before = a_first ? move.a_colour : move.b_colour;
  const std::uint8_t second_before = a_first ? move.b_colour : move.a_colour;
  const bool exchanged = frame <= 5;
  const int first_colour = (exchanged ? second_before : first_before) & kColourBits;
  const int second_colour = (exchanged ? first_before : second_before) & kColourBits;
  Point first_at = shape_.cell_position(first);
  const Point second_at = shape_.cell_position(second);
  const int index = swap_frame_index(frame);
  // The vertical frames are drawn for a right-pointing upper cell; with a left-pointing one
  // every draw is their mirror image.
  const bool all_mirrored = !horizontal && !Triangles::cell_points_right(first);

  if (index < 0) {
    int first_sprite =
        horizontal ? tri::left_tile_sprite(first_colour) : tri::right_tile_sprite(first_colour);
    int second_sprite =
        horizontal ? tri::right_tile_sprite(second_colour) : tri::left_tile_sprite(second_colour);
    if (all_mirrored) {
      first_sprite = tri::other_orientation(first_sprite);
      second_sprite = tri::other_orientation(second_sprite);
    }
    draw_plain(first_sprite, first_at);
    draw_plain(second_sprite, second_at);
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  if (horizontal) {
    first_at.x += kSideExchangeDx[i];
    display::draw_sprite_mirrored(
        services_.display, services_.sheets.tiles,
        tri::exchange_frame_sprite(first_colour, tri::ExchangeTable::kSide, index), first_at.x,
        first_at.y);
    draw_plain(tri::exchange_frame_sprite(second_colour, tri::ExchangeTable::kSide, index),
               second_at);
    return;
  }
  first_at.y += kVerticalExchangeDy[i];
  const int first_sprite =
      tri::exchange_frame_sprite(first_colour, tri::ExchangeTable::kUpper, index);
  const int second_sprite =
      tri::exchange_frame_sprite(second_colour, tri::ExchangeTable::kLower, index);
  draw_oriented(first_sprite, first_at, !all_mirrored);
  draw_oriented(second_sprite, second_at, !all_mirrored);
}

void TrianglesPainter::draw_clear_frame(const ClearedTile& tile, int frame) {
  int sprite = tri::kEmptyCellSprite;
  if (frame == kMarkFrame) {
    sprite = tri::kMarkSprite;
  } else if (frame > 0) {
    sprite = tri::clear_frame_sprite(tile.colour & kColourBits, tri::kClearFramesPerColour - frame);
  }
  draw_oriented(sprite, tile.at, (tile.colour & kOrientRight) != 0);
}

void TrianglesPainter::draw_fall_step(FallFrame) {
  for (int column = Triangles::kColumns - 1; column >= 0; --column) {
    // The last row never falls.
    int lowest = Triangles::kRows - 2;
    while (lowest >= 0 && (state_.cell(Triangles::cell_of(lowest, column)) & kCellMark) == 0) {
      --lowest;
    }
    if (lowest < 0) continue;
    // Each falling tile lands in the row below and points the way that row's cell does.
    for (int row = lowest; row >= 0; --row) {
      const int below = Triangles::cell_of(row + 1, column);
      draw_tri_cell(state_.cell(Triangles::cell_of(row, column)) & kColourBits,
                    shape_.cell_position(below), Triangles::cell_points_right(below));
    }
    draw_cell(column, 0);
  }
}

std::unique_ptr<Painter> make_triangles_painter(services::Services& services,
                                                const GameState& state, const ShapeEntry& entry) {
  return std::make_unique<TrianglesPainter>(services, state,
                                            static_cast<const Triangles&>(*entry.board));
}

}  // namespace play
