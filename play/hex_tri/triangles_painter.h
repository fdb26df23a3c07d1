// The pictures of the triangle board, from its tile sheet dest: the board in its frame, every
// cell in its orientation, the exchange, the clears, the falls, the reserve and the marks.
#pragma once

#include <memory>

#include "play/hex_tri/triangles.h"
#include "play/painter.h"
#include "play/shapes.h"
#include "services/services.h"

namespace play {

class TrianglesPainter final : public Painter {
 public:
  TrianglesPainter(services::Services& services, const GameState& state, const Triangles& shape)
      : services_(services), state_(state), shape_(shape) {}

  // The frame and every cell.
  void draw_board() override;
  void draw_cell(int cell, std::uint8_t content) override;
  void draw_cell_mark(int cell) override;
  // The panel's cover under the slots, whether or not the reserve is on.
  void draw_reserve() override;
  void draw_slot(int slot, std::uint8_t content) override;
  void draw_slot_mark(int slot) override;
  void draw_undone(const UndoEntry& entry) override;
  void draw_swap_frame(const SwapMove& move, int frame) override;
  void draw_clear_frame(const ClearedTile& tile, int frame) override;
  // Each fall step is one picture: every falling tile a whole row lower.
  bool falls_halfway() const override { return false; }
  void draw_fall_step(FallFrame frame) override;

 private:
  void draw_plain(int sprite, Point at);
  // The mirror image of a right-pointing picture, where the left-pointing one lies at `at`.
  void draw_pointing_left(int sprite, Point at);
  void draw_oriented(int sprite, Point at, bool right);
  // Content 0 to 6 at a cell or slot of the given orientation: a tile, or the empty cell.
  void draw_tri_cell(int content, Point at, bool right);

  services::Services& services_;
  const GameState& state_;
  const Triangles& shape_;
};

// The painter of the triangles' entry, whose board is a Triangles.
std::unique_ptr<Painter> make_triangles_painter(services::Services& services,
                                                const GameState& state, const ShapeEntry& entry);

}  // namespace play
