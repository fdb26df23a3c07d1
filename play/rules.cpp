#include "play/rules.h"

#include "play/clock_rules.h"
#include "play/dealing.h"
#include "play/history.h"
#include "play/options.h"
#include "play/score.h"

namespace play {
namespace {

std::size_t board_offset(int cell) {
  return offset::kBoard + static_cast<std::size_t>(cell);
}

std::size_t reserve_offset(int slot) {
  return offset::kReserve + static_cast<std::size_t>(slot);
}

UndoEntry entry_at(const Shape& shape, Point at, std::size_t where, std::uint8_t content) {
  return UndoEntry{static_cast<std::uint16_t>(at.x), static_cast<std::uint16_t>(at.y),
                   static_cast<std::uint16_t>(where),
                   static_cast<std::uint8_t>(content | shape.entry_tag(where))};
}

UndoEntry entry_for(const Shape& shape, int cell, std::uint8_t content) {
  return entry_at(shape, shape.cell_position(cell), board_offset(cell), content);
}

// Matches around the moved cell X. `still_to_write` entries must stay free in the record after
// X's own (B's own entry while matching around A): a record never holds more than one slot,
// which only a board that already had equal neighbours could otherwise ask for.
void match_around(GameState& state, const Shape& shape, RecordWriter& record, SwapMove& move, int x,
                  std::uint8_t colour_before, int still_to_write) {
  std::uint8_t colour = state.cell(x);
  bool cleared_any = false;
  if (colour != 0) {
    for (int neighbour : shape.match_neighbours(x)) {
      if (state.cell(neighbour) != colour || record.room() <= 1 + still_to_write) continue;
      UndoEntry entry = entry_for(shape, neighbour, colour);
      record.append(entry);
      state.set_cell(neighbour, 0);
      move.cleared.add({entry.content, shape.cell_position(neighbour)});
      ++move.cleared_neighbours;
      cleared_any = true;
    }
  }
  if (cleared_any) {
    state.set_cell(x, 0);
    move.cleared.add({static_cast<std::uint8_t>(colour | shape.entry_tag(board_offset(x))),
                      shape.cell_position(x)});
    ++move.cleared_centres;
  }
  record.append(entry_for(shape, x, colour_before));
}

}  // namespace

TileCount count_tiles(const GameState& state, const Shape& shape) {
  TileCount count;
  for (int cell = 0; cell < shape.cell_count(); ++cell) {
    int colour = state.cell(cell) & kColourBits;
    if (colour < 1 || colour > 6) continue;
    ++count.total;
    ++count.per_colour[static_cast<std::size_t>(colour - 1)];
  }
  return count;
}

void deal_new_game(GameState& state, const Shape& shape, Random& random) {
  shape.deal_board(state, random);
  state.set_remaining_tiles(static_cast<std::uint16_t>(shape.cell_count()));
  if (state.option(kOptScore)) reset_score(state);
  clear_history(state);
  if (state.option(kOptReserve)) deal_reserve(state, shape, random);
  start_clock(state, shape);
  state.set_compaction_count(0);
}

void deal_reserve(GameState& state, const Shape& shape, Random& random) {
  const int slots = shape.traits().reserve_slots;
  std::array<int, 7> dealt{};
  for (int slot = slots - 1; slot >= 0; --slot) {
    std::uint8_t colour = accept_colour(state, random.next() + 1, [](int) { return true; });
    ++dealt[colour];
    state.set_reserve(slot, colour);
  }
  for (int missing = 1; missing <= 6; ++missing) {
    if (!colour_enabled(state, missing) || dealt[static_cast<std::size_t>(missing)] != 0) continue;
    int spare = 1;
    while (spare <= 6 && dealt[static_cast<std::size_t>(spare)] <= 1) ++spare;
    if (spare > 6) continue;
    for (int slot = 0; slot < slots; ++slot) {
      if (state.reserve(slot) != spare) continue;
      state.set_reserve(slot, static_cast<std::uint8_t>(missing));
      --dealt[static_cast<std::size_t>(spare)];
      ++dealt[static_cast<std::size_t>(missing)];
      break;
    }
  }
}

bool can_pick(const GameState& state, const Shape& shape, int slot) {
  if (!state.option(kOptReserve)) return false;
  if (slot < 0 || slot >= shape.traits().reserve_slots || state.reserve(slot) == 0) return false;
  return !state.option(kOptScore) || state.score_tens() != 0 || state.score_hundreds() != 0;
}

std::optional<Placement> place_reserve_tile(GameState& state, const Shape& shape, int slot,
                                            int cell) {
  if (slot < 0 || slot >= shape.traits().reserve_slots || cell < 0 || cell >= shape.cell_count()) {
    return std::nullopt;
  }
  std::uint8_t colour = state.reserve(slot) & kColourBits;
  if (colour == 0 || state.cell(cell) != 0) return std::nullopt;
  Placement placement;
  placement.cell = cell;
  placement.slot = slot;
  placement.colour = colour;
  RecordWriter record(state);
  record.append(entry_for(shape, cell, 0));
  record.append(entry_at(shape, shape.reserve_position(slot), reserve_offset(slot), colour));
  state.set_reserve(slot, 0);
  for (int neighbour : shape.place_neighbours(cell)) {
    if (state.cell(neighbour) != colour) continue;
    UndoEntry entry = entry_for(shape, neighbour, colour);
    record.append(entry);
    state.set_cell(neighbour, 0);
    placement.cleared.add({entry.content, shape.cell_position(neighbour)});
    ++placement.cleared_neighbours;
  }
  if (placement.cleared_neighbours == 0) {
    state.set_cell(cell, colour);
  } else {
    // Only the clear animation uses this one; undo replays the entries before it.
    UndoEntry placed = entry_for(shape, cell, colour);
    record.append(placed);
    placement.cleared.add({placed.content, shape.cell_position(cell)});
  }
  record.close(placement.cleared_neighbours);
  return placement;
}

void score_placement(GameState& state, const Placement& placement) {
  if (!state.option(kOptScore)) return;
  charge_tens_bead(state);
  if (placement.cleared_neighbours > 0) gain_points(state, placement.cleared_neighbours);
}

SwapMove swap_tiles(GameState& state, const Shape& shape, int a, int b) {
  SwapMove move;
  move.a = a;
  move.b = b;
  move.a_colour = state.cell(a);
  move.b_colour = state.cell(b);
  state.set_cell(a, move.b_colour);
  state.set_cell(b, move.a_colour);
  RecordWriter record(state);
  match_around(state, shape, record, move, a, move.a_colour, 1);
  match_around(state, shape, record, move, b, move.b_colour, 0);
  record.close(move.cleared_neighbours);
  return move;
}

}  // namespace play
