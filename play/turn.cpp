#include "play/turn.h"

#include "play/options.h"
#include "play/panel_areas.h"
#include "play/score.h"

namespace play {
namespace {

void count_remaining(GameState& state, const Shape& shape) {
  state.set_remaining_tiles(static_cast<std::uint16_t>(count_tiles(state, shape).total));
}

Turn side_panel_press(GameState& state, const Shape& shape, Pick& pick, int x, int y) {
  Turn turn;
  // With a tile picked, a press anywhere on the panel only puts it back.
  if (pick.slot != kNoCell) {
    if (pick.latched) return turn;
    turn.kind = Turn::Kind::kCancelPick;
    turn.slot = pick.slot;
    pick.slot = kNoCell;
    return turn;
  }
  if (panel::kUndoArea.contains(x, y)) {
    turn.kind = Turn::Kind::kUndo;
  } else if (panel::kCompactionArea.contains(x, y)) {
    if (state.option(kOptCompaction)) turn.kind = Turn::Kind::kCompaction;
  } else if (panel::kEndArea.contains(x, y)) {
    turn.kind = Turn::Kind::kEnd;
  } else if (panel::kStatisticsArea.contains(x, y)) {
    turn.kind = Turn::Kind::kStatistics;
  } else if (panel::kReserveArea.contains(x, y) && !pick.latched) {
    pick.latched = true;
    int slot = shape.reserve_slot_at(x, y);
    if (slot != kNoCell && can_pick(state, shape, slot)) {
      pick.slot = slot;
      turn.kind = Turn::Kind::kPick;
      turn.slot = slot;
    }
  }
  return turn;
}

}  // namespace

Turn decide_press(GameState& state, const Shape& shape, Pick& pick, int x, int y) {
  Turn turn;
  PointerHit hit = shape.hit_test(x, y);
  if (hit.kind == PointerHit::Kind::kSidePanel) return side_panel_press(state, shape, pick, x, y);
  if (hit.kind != PointerHit::Kind::kCell) return turn;
  if (pick.slot != kNoCell) {
    std::optional<Placement> placement = place_reserve_tile(state, shape, pick.slot, hit.cell);
    if (!placement) return turn;
    pick.slot = kNoCell;
    score_placement(state, *placement);
    count_remaining(state, shape);
    turn.kind = Turn::Kind::kPlacement;
    turn.placement = *placement;
    return turn;
  }
  if (hit.partner == kNoCell || state.cell(hit.cell) == 0 || state.cell(hit.partner) == 0) {
    return turn;
  }
  turn.kind = Turn::Kind::kSwap;
  turn.move = swap_tiles(state, shape, hit.cell, hit.partner);
  if (state.option(kOptScore)) turn.paid = score_points(state, turn.move.points());
  // An unpaid move is taken back, so its tiles are not counted.
  if (turn.paid) count_remaining(state, shape);
  return turn;
}

std::optional<CompactionResult> press_compaction(GameState& state, const Shape& shape,
                                                 CompactionView& view) {
  if (!compaction_acts(state, shape)) return std::nullopt;
  CompactionResult result = compact_board(state, shape, view);
  count_remaining(state, shape);
  return result;
}

std::optional<CompactionResult> press_compaction(GameState& state, const Shape& shape) {
  UnseenCompaction view;
  return press_compaction(state, shape, view);
}

}  // namespace play
