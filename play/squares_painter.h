// The pictures of the square boards, from their tile sheets: desg for the large squares, desp
// for the small ones, numbered alike but for the number of swap frames.
#pragma once

#include <memory>

#include "play/painter.h"
#include "play/shapes.h"
#include "play/square_board.h"
#include "play/tile_sprites.h"
#include "services/services.h"

namespace play {

class SquaresPainter final : public Painter {
 public:
  SquaresPainter(services::Services& services, const GameState& state, const SquareBoard& shape,
                 const SquareSprites& sprites)
      : services_(services), state_(state), shape_(shape), sprites_(sprites) {}

  void draw_board() override;
  void draw_cell(int cell, std::uint8_t content) override;
  void draw_cell_mark(int cell) override;
  void draw_reserve() override;
  void draw_slot(int slot, std::uint8_t content) override;
  void draw_slot_mark(int slot) override;
  void draw_undone(const UndoEntry& entry) override;
  void draw_swap_frame(const SwapMove& move, int frame) override;
  void draw_clear_frame(const ClearedTile& tile, int frame) override;
  void draw_fall_step(FallFrame frame) override;

 private:
  void draw_tile(int sprite, Point at);
  int tile_sprite(int content) const;
  int swap_sprite(int colour, int side, int frame) const;

  services::Services& services_;
  const GameState& state_;
  const SquareBoard& shape_;
  const SquareSprites& sprites_;
};

// The painters of the two square boards' entries, whose boards are SquareBoards.
std::unique_ptr<Painter> make_large_squares_painter(services::Services& services,
                                                    const GameState& state,
                                                    const ShapeEntry& entry);
std::unique_ptr<Painter> make_small_squares_painter(services::Services& services,
                                                    const GameState& state,
                                                    const ShapeEntry& entry);

}  // namespace play
