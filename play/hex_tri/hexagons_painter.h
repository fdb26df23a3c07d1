// The pictures of the hexagon board, from its tile sheet desh: the board in its zigzag frame,
// the exchange with the repair of the two cells between the moving tiles, the clears, the
// reserve of small hexagons and the marks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "play/hex_tri/hexagon_sprites.h"
#include "play/hex_tri/hexagons.h"
#include "play/painter.h"
#include "play/shapes.h"
#include "services/services.h"

namespace play {

class HexagonsPainter final : public Painter {
 public:
  HexagonsPainter(services::Services& services, const GameState& state, const Hexagons& shape)
      : services_(services), state_(state), shape_(shape) {}

  void draw_board() override;
  void draw_cell(int cell, std::uint8_t content) override;
  void draw_cell_mark(int cell) override;
  // The cover goes under the slots whether or not the reserve is on.
  void draw_reserve() override;
  void draw_slot(int slot, std::uint8_t content) override;
  void draw_slot_mark(int slot) override;
  void draw_undone(const UndoEntry& entry) override;
  // Frames come from 9 down to 1 for each exchange; frame 9 sets the exchange up.
  void draw_swap_frame(const SwapMove& move, int frame) override;
  void draw_clear_frame(const ClearedTile& tile, int frame) override;
  // A fall pass moves the tiles as it is decided: each step is the whole board redrawn, once.
  bool falls_halfway() const override { return false; }
  void draw_fall_step(FallFrame) override;

 private:
  // One of the two things redrawn between the moving tiles in every frame: a board cell, or
  // the frame pieces where that cell would lie off the board.
  struct RepaintPiece {
    enum class Kind { kCell, kAboveTopRow, kBelowBottomRow, kLeftOfBoard, kRightOfBoard };
    Kind kind = Kind::kCell;
    Point at;
    // The cell's sprite, taken from the board as it stands when the exchange begins.
    int sprite = 0;
  };
  struct MovingTile {
    int cell = kNoCell;
    std::uint8_t colour = 0;
    Point at;
    hex_sprites::SwapTable table = hex_sprites::SwapTable::kHorizontal;
  };

  void draw(int sprite, Point at, bool mirrored = false);
  void begin_exchange(const SwapMove& move);
  // A piece between two tiles in the same row, in the row above (-1) or below (+1).
  RepaintPiece piece_beside_pair(int row, int column, int row_step) const;
  RepaintPiece piece_beside(int cell, HexDirection side) const;
  void draw_piece(const RepaintPiece& piece);
  void draw_moving(const MovingTile& tile, bool first, int index);

  services::Services& services_;
  const GameState& state_;
  const Hexagons& shape_;
  // The exchange being drawn: its two tiles (the left or upper one first), the two pieces
  // between them, the offsets of its kind and the word whose bits choose the mirrored draws.
  MovingTile first_;
  MovingTile second_;
  std::array<RepaintPiece, 2> pieces_{};
  const std::array<hex_sprites::SwapOffsets, 4>* offsets_ = nullptr;
  std::uint16_t mirror_pattern_ = 0;
};

// The painter of the hexagon entry, whose board is a Hexagons.
std::unique_ptr<Painter> make_hexagons_painter(services::Services& services, const GameState& state,
                                               const ShapeEntry& entry);

}  // namespace play
