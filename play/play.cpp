#include "play/play.h"

#include <memory>

#include "play/painters.h"
#include "play/play_loop.h"
#include "play/shapes.h"

namespace play {
namespace {

enum class Entry { kNewGame, kContinue };

void run(Entry entry, services::Services& services, GameState& state, PlayShared& shared) {
  const ShapeEntry& shape = shape_entry(state.shape());
  std::unique_ptr<Painter> painter = painter_maker(state.shape())(services, state, shape);
  PlayLoop loop(services, state, *shape.board, *painter, shared);
  if (entry == Entry::kNewGame) {
    loop.new_game();
  } else {
    loop.continue_game();
  }
}

}  // namespace

void play_new_game(services::Services& services, GameState& state, PlayShared& shared) {
  run(Entry::kNewGame, services, state, shared);
}

void play_continue_game(services::Services& services, GameState& state, PlayShared& shared) {
  run(Entry::kContinue, services, state, shared);
}

std::vector<std::vector<int>> board_rows(const GameState& state) {
  const ShapeTraits& traits = shape_entry(state.shape()).traits;
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(traits.rows));
  for (int row = 0; row < traits.rows; ++row) {
    for (int column = 0; column < traits.columns; ++column) {
      rows[static_cast<std::size_t>(row)].push_back(state.cell(row * traits.columns + column));
    }
  }
  return rows;
}

}  // namespace play
