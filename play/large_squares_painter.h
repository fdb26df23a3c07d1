// The pictures of the large-square board, from the desg tile sheet.
#pragma once

#include "play/large_squares.h"
#include "play/painter.h"
#include "services/services.h"

namespace play {

class LargeSquaresPainter final : public Painter {
 public:
  LargeSquaresPainter(services::Services& services, const GameState& state,
                      const LargeSquares& shape)
      : services_(services), state_(state), shape_(shape) {}

  void draw_board() override;
  void draw_reserve() override;
  void draw_undone(const UndoEntry& entry) override;
  void draw_swap_frame(const SwapMove& move, int frame) override;
  void draw_clear_frame(const ClearedTile& tile, int frame) override;

 private:
  void draw_tile(int sprite, Point at);

  services::Services& services_;
  const GameState& state_;
  const LargeSquares& shape_;
};

}  // namespace play
