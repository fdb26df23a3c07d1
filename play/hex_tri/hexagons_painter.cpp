#include "play/hex_tri/hexagons_painter.h"

#include <bit>
#include <utility>

#include "display/draw.h"
#include "play/side_panel.h"

namespace play {
namespace {

namespace sprites = hex_sprites;

constexpr int kMarkFrame = 7;
// Where the pieces of the frame go: the outer edge columns, the top border row and the bottom
// border row.
constexpr int kLeftEdge = 8;
constexpr int kRightEdge = 199;
constexpr int kTopBorderY = 4;
constexpr int kBottomBorderY = 187;
// Plain and mirrored border pieces alternate every half hexagon across the board.
constexpr int kBorderPieces = 19;
constexpr int kHalfCell = 10;
// A half hexagon drawn mirrored at this x ends at the right edge.
constexpr int kRightHalfCellX = 184;
// The outer edge's pieces at the corners, and beside a row where its hexagons' vertical sides
// begin, this far below the row's top.
constexpr int kTopCornerY = 4;
constexpr int kBottomCornerY = 186;
constexpr int kSideDrop = 5;
// Undone entries at x 208 and beyond name reserve slots.
constexpr int kReserveAreaX = 208;

// Each bit, taken from the low end as the word rotates right, mirrors one tile draw: never
// down-right, always down-left, and alternately (first tile mirrored) across a row.
constexpr std::uint16_t kDownRightPattern = 0x0000;
constexpr std::uint16_t kDownLeftPattern = 0xFFFF;
constexpr std::uint16_t kHorizontalPattern = 0x5555;

constexpr int kSwapFrames = 9;
constexpr int kColoursExchangedFrame = 5;

int cell_sprite(std::uint8_t content) {
  int colour = content & kColourBits;
  return colour == 0 ? sprites::kEmptyCell : sprites::plain_tile(colour);
}

int slot_sprite(std::uint8_t content) {
  int colour = content & kColourBits;
  return colour == 0 ? sprites::kEmptySlot : sprites::reserve_tile(colour);
}

bool even(int row) {
  return row % 2 == 0;
}

}  // namespace

void HexagonsPainter::draw(int sprite, Point at, bool mirrored) {
  if (mirrored) {
    display::draw_sprite_mirrored(services_.display, services_.sheets.tiles, sprite, at.x, at.y);
  } else {
    display::draw_sprite(services_.display, services_.sheets.tiles, sprite, at.x, at.y);
  }
}

void HexagonsPainter::draw_board() {
  draw(sprites::kFrameEdge, {kLeftEdge, kTopCornerY});
  for (int k = 0; k < kBorderPieces; ++k) {
    int x = Hexagons::kLeft + kHalfCell * k;
    if (k % 2 == 0) {
      draw(sprites::kTopBorder, {x - sprites::kPieceMirrorShift, kTopBorderY}, true);
    } else {
      draw(sprites::kTopBorder, {x, kTopBorderY});
    }
  }
  draw(sprites::kFrameEdge, {kRightEdge, kTopCornerY});
  for (int row = 0; row < Hexagons::kRows; ++row) {
    const int y = shape_.cell_position(Hexagons::cell_at(row, 0)).y;
    if (even(row)) {
      draw(sprites::kFrameHalfCell, {kLeftEdge, y});
    } else {
      draw(sprites::kFrameEdge, {kLeftEdge, y + kSideDrop});
    }
    for (int column = 0; column < Hexagons::kColumns; ++column) {
      int cell = Hexagons::cell_at(row, column);
      draw_cell(cell, state_.cell(cell));
    }
    if (even(row)) {
      draw(sprites::kFrameEdge, {kRightEdge, y + kSideDrop});
    } else {
      draw(sprites::kFrameHalfCell, {kRightHalfCellX, y}, true);
    }
  }
  draw(sprites::kFrameEdge, {kLeftEdge, kBottomCornerY});
  for (int k = 0; k < kBorderPieces; ++k) {
    int x = Hexagons::kLeft + kHalfCell * k;
    if (k % 2 == 0) {
      draw(sprites::kBottomBorder, {x, kBottomBorderY});
    } else {
      draw(sprites::kBottomBorder, {x - sprites::kPieceMirrorShift, kBottomBorderY}, true);
    }
  }
  draw(sprites::kFrameEdge, {kRightEdge, kBottomCornerY});
}

void HexagonsPainter::draw_cell(int cell, std::uint8_t content) {
  draw(cell_sprite(content), shape_.cell_position(cell));
}

void HexagonsPainter::draw_cell_mark(int cell) {
  draw(sprites::kMark, shape_.cell_position(cell));
}

void HexagonsPainter::draw_reserve() {
  panel::draw_reserve_over_cover(services_, state_, shape_.traits().reserve_slots, *this);
}

void HexagonsPainter::draw_slot(int slot, std::uint8_t content) {
  draw(slot_sprite(content), shape_.reserve_position(slot));
}

void HexagonsPainter::draw_slot_mark(int slot) {
  draw(sprites::kSlotMark, shape_.reserve_position(slot));
}

void HexagonsPainter::draw_undone(const UndoEntry& entry) {
  Point at{entry.x, entry.y};
  draw(entry.x >= kReserveAreaX ? slot_sprite(entry.content) : cell_sprite(entry.content), at);
}

HexagonsPainter::RepaintPiece HexagonsPainter::piece_beside_pair(int row, int column,
                                                                 int row_step) const {
  RepaintPiece piece;
  const int beside = row + row_step;
  if (beside < 0) {
    piece.kind = RepaintPiece::Kind::kAboveTopRow;
    piece.at = {Hexagons::kLeft + 2 * kHalfCell * column, kTopBorderY};
  } else if (beside >= Hexagons::kRows) {
    piece.kind = RepaintPiece::Kind::kBelowBottomRow;
    piece.at = {Hexagons::kLeft + kHalfCell + 2 * kHalfCell * column, kBottomBorderY};
  } else {
    int cell = Hexagons::cell_at(beside, column);
    piece.at = shape_.cell_position(cell);
    piece.sprite = cell_sprite(state_.cell(cell));
  }
  return piece;
}

HexagonsPainter::RepaintPiece HexagonsPainter::piece_beside(int cell, HexDirection side) const {
  RepaintPiece piece;
  int other = Hexagons::neighbour(cell, side);
  if (other != kNoCell) {
    piece.at = shape_.cell_position(other);
    piece.sprite = cell_sprite(state_.cell(other));
    return piece;
  }
  // Only the left neighbour of an even row's first cell and the right one of an odd row's last
  // cell fall off the sides of the board here.
  const int y = shape_.cell_position(cell).y;
  if (side == HexDirection::kLeft) {
    piece.kind = RepaintPiece::Kind::kLeftOfBoard;
    piece.at = {kLeftEdge, y};
  } else {
    piece.kind = RepaintPiece::Kind::kRightOfBoard;
    piece.at = {kRightHalfCellX, y};
  }
  return piece;
}

void HexagonsPainter::draw_piece(const RepaintPiece& piece) {
  switch (piece.kind) {
    case RepaintPiece::Kind::kCell:
      draw(piece.sprite, piece.at);
      break;
    case RepaintPiece::Kind::kAboveTopRow:
      draw(sprites::kTopBorder, {piece.at.x + kHalfCell, piece.at.y});
      draw(sprites::kTopBorder, {piece.at.x - sprites::kPieceMirrorShift, piece.at.y}, true);
      break;
    case RepaintPiece::Kind::kBelowBottomRow:
      draw(sprites::kBottomBorder, {piece.at.x + kHalfCell, piece.at.y});
      draw(sprites::kBottomBorder, {piece.at.x - sprites::kPieceMirrorShift, piece.at.y}, true);
      break;
    case RepaintPiece::Kind::kLeftOfBoard:
      draw(sprites::kFrameHalfCell, piece.at);
      break;
    case RepaintPiece::Kind::kRightOfBoard:
      draw(sprites::kFrameHalfCell, piece.at, true);
      break;
  }
}

void HexagonsPainter::begin_exchange(const SwapMove& move) {
  MovingTile a{move.a, move.a_colour, shape_.cell_position(move.a)};
  MovingTile b{move.b, move.b_colour, shape_.cell_position(move.b)};
  const int row_a = move.a / Hexagons::kColumns;
  const int row_b = move.b / Hexagons::kColumns;
  if (row_a == row_b) {
    first_ = move.a < move.b ? a : b;
    second_ = move.a < move.b ? b : a;
    first_.table = second_.table = sprites::SwapTable::kHorizontal;
    offsets_ = &sprites::kHorizontalOffsets;
    mirror_pattern_ = kHorizontalPattern;
    // The two cells that touch both tiles: above and below the left tile's right side on an
    // odd row, the right tile's left side on an even one.
    const int column = (even(row_a) ? second_.cell : first_.cell) % Hexagons::kColumns;
    pieces_ = {piece_beside_pair(row_a, column, -1), piece_beside_pair(row_a, column, 1)};
    return;
  }
  first_ = row_a < row_b ? a : b;
  second_ = row_a < row_b ? b : a;
  first_.table = sprites::SwapTable::kDiagonalUpper;
  second_.table = sprites::SwapTable::kDiagonalLower;
  if (Hexagons::neighbour(first_.cell, HexDirection::kDownRight) == second_.cell) {
    offsets_ = &sprites::kDownRightOffsets;
    mirror_pattern_ = kDownRightPattern;
    pieces_ = {piece_beside(second_.cell, HexDirection::kLeft),
               piece_beside(first_.cell, HexDirection::kRight)};
  } else {
    offsets_ = &sprites::kDownLeftOffsets;
    mirror_pattern_ = kDownLeftPattern;
    pieces_ = {piece_beside(first_.cell, HexDirection::kLeft),
               piece_beside(second_.cell, HexDirection::kRight)};
  }
}

void HexagonsPainter::draw_moving(const MovingTile& tile, bool first, int index) {
  if (index < 0) {
    draw(sprites::plain_tile(tile.colour), tile.at);
    return;
  }
  const bool mirrored = (mirror_pattern_ & 1) != 0;
  mirror_pattern_ = std::rotr(mirror_pattern_, 1);
  const sprites::SwapOffsets& offset = (*offsets_)[static_cast<std::size_t>(index)];
  Point at = first ? Point{tile.at.x + offset.dx1, tile.at.y + offset.dy1}
                   : Point{tile.at.x + offset.dx2, tile.at.y + offset.dy2};
  draw(sprites::swap_frame(tile.table, tile.colour & kColourBits, index), at, mirrored);
}

void HexagonsPainter::draw_swap_frame(const SwapMove& move, int frame) {
  if (frame == kSwapFrames) begin_exchange(move);
  const int index = swap_frame_index(frame);
  if (frame == kColoursExchangedFrame) {
    std::swap(first_.colour, second_.colour);
    mirror_pattern_ = std::rotr(mirror_pattern_, 1);
  }
  // Until the colours change hands the first tile goes under the pieces and the second over
  // them; from then on the other way round.
  const bool first_under = frame > kColoursExchangedFrame;
  draw_moving(first_under ? first_ : second_, first_under, index);
  for (const RepaintPiece& piece : pieces_) draw_piece(piece);
  draw_moving(first_under ? second_ : first_, !first_under, index);
}

void HexagonsPainter::draw_clear_frame(const ClearedTile& tile, int frame) {
  int sprite = sprites::kEmptyCell;
  if (frame == kMarkFrame) {
    sprite = sprites::kMark;
  } else if (frame > 0) {
    sprite =
        sprites::clear_frame(tile.colour & kColourBits, sprites::kClearFramesPerColour - frame);
  }
  draw(sprite, tile.at);
}

void HexagonsPainter::draw_fall_step(FallFrame) {
  draw_board();
}

std::unique_ptr<Painter> make_hexagons_painter(services::Services& services, const GameState& state,
                                               const ShapeEntry& entry) {
  return std::make_unique<HexagonsPainter>(services, state,
                                           static_cast<const Hexagons&>(*entry.board));
}

}  // namespace play
