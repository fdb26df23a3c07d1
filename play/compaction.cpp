#include "play/compaction.h"

#include <vector>

#include "play/history.h"
#include "play/options.h"
#include "play/score.h"

namespace play {
namespace {

constexpr std::uint8_t kMostCompactions = 255;
constexpr int kClearedPerPoint = 4;

std::vector<ClearedTile> marked_tiles(const GameState& state, const Shape& shape) {
  std::vector<ClearedTile> tiles;
  for (int cell = shape.cell_count() - 1; cell >= 0; --cell) {
    std::uint8_t content = state.cell(cell);
    if ((content & kCellMark) == 0) continue;
    std::size_t where = offset::kBoard + static_cast<std::size_t>(cell);
    tiles.push_back({static_cast<std::uint8_t>((content & kColourBits) | shape.entry_tag(where)),
                     shape.cell_position(cell)});
  }
  return tiles;
}

}  // namespace

bool compaction_acts(const GameState& state, const Shape& shape) {
  if (!state.option(kOptCompaction)) return false;
  if (state.option(kOptScore) && state.score_hundreds() == 0) return false;
  return shape.has_room_to_fall(state);
}

int mark_pairs(GameState& state, const Shape& shape) {
  int marked = 0;
  for (int cell = 0; cell < shape.cell_count(); ++cell) {
    std::uint8_t colour = state.cell(cell) & kColourBits;
    if (colour == 0) continue;
    for (int neighbour : shape.match_neighbours(cell)) {
      if ((state.cell(neighbour) & kColourBits) != colour) continue;
      state.set_cell(cell, state.cell(cell) | kCellMark);
      ++marked;
      break;
    }
  }
  return marked;
}

int remove_marked(GameState& state, const Shape& shape) {
  int removed = 0;
  for (int cell = shape.cell_count() - 1; cell >= 0; --cell) {
    if ((state.cell(cell) & kCellMark) == 0) continue;
    state.set_cell(cell, 0);
    ++removed;
  }
  return removed;
}

CompactionResult compact_board(GameState& state, const Shape& shape, CompactionView& view) {
  CompactionResult result;
  write_snapshot(state, shape);
  if (state.compaction_count() < kMostCompactions) {
    state.set_compaction_count(static_cast<std::uint8_t>(state.compaction_count() + 1));
  }
  view.pressed();
  const bool scored = state.option(kOptScore);
  if (scored && charge_hundreds_bead(state)) view.score_changed();
  // Every cycle removes at least one pair, so the cycles end.
  for (;;) {
    ++result.fall_cycles;
    view.fall_cycle_begins();
    while (shape.mark_falls(state)) {
      view.tiles_fall();
      shape.shift_falls(state);
    }
    if (mark_pairs(state, shape) == 0) break;
    view.pairs_clear(marked_tiles(state, shape));
    result.fall_cleared += remove_marked(state, shape);
  }
  view.settled();
  int gain = result.fall_cleared / kClearedPerPoint;
  if (scored && gain > 0) {
    gain_points(state, gain);
    view.score_changed();
  }
  return result;
}

CompactionResult compact_board(GameState& state, const Shape& shape) {
  UnseenCompaction view;
  return compact_board(state, shape, view);
}

}  // namespace play
