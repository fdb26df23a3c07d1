#include "play/play.h"

#include "play/large_squares.h"
#include "play/play_loop.h"
#include "play/shape_traits.h"
#include "play/small_squares.h"
#include "play/squares_painter.h"

namespace play {
namespace {

enum class Entry { kNewGame, kContinue };

PlayExit run_loop(Entry entry, PlayLoop& loop) {
  return entry == Entry::kNewGame ? loop.new_game() : loop.continue_game();
}

PlayExit run(Entry entry, services::Services& services, GameState& state,
             CompetitionResult& result) {
  switch (state.shape()) {
    case kLargeSquares: {
      LargeSquares shape;
      SquaresPainter painter(services, state, shape, kLargeSquareSprites);
      PlayLoop loop(services, state, shape, painter, result);
      return run_loop(entry, loop);
    }
    case kSmallSquares: {
      SmallSquares shape;
      SquaresPainter painter(services, state, shape, kSmallSquareSprites);
      PlayLoop loop(services, state, shape, painter, result);
      return run_loop(entry, loop);
    }
    default:
      return PlayExit::kMainMenu;
  }
}

}  // namespace

PlayExit play_new_game(services::Services& services, GameState& state, CompetitionResult& result) {
  return run(Entry::kNewGame, services, state, result);
}

PlayExit play_continue_game(services::Services& services, GameState& state,
                            CompetitionResult& result) {
  return run(Entry::kContinue, services, state, result);
}

std::vector<std::vector<int>> board_rows(const GameState& state) {
  const ShapeTraits& traits = shape_traits(state.shape());
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(traits.rows));
  for (int row = 0; row < traits.rows; ++row) {
    for (int column = 0; column < traits.columns; ++column) {
      rows[static_cast<std::size_t>(row)].push_back(state.cell(row * traits.columns + column));
    }
  }
  return rows;
}

}  // namespace play
