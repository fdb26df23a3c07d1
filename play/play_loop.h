// The play loop, written once for every board shape: the turn cycle, the side panel, the swap
// move, scoring, undo and the end of the game. The shape answers every question of geometry
// and the painter draws; nothing here knows which board it runs.
#pragma once

#include <cstdint>
#include <optional>

#include "play/clock.h"
#include "play/game_state.h"
#include "play/painter.h"
#include "play/play.h"
#include "play/rules.h"
#include "play/shape.h"
#include "services/services.h"

namespace play {

class PlayLoop {
 public:
  PlayLoop(services::Services& services, GameState& state, const Shape& shape, Painter& painter,
           CompetitionResult& competition)
      : services_(services),
        state_(state),
        shape_(shape),
        painter_(painter),
        competition_(competition),
        clock_(services, state) {}

  PlayExit new_game();
  PlayExit continue_game();

 private:
  // What one pass of the loop did: whether it acted (else the loop idles until something
  // changes), and where control goes when the game is over.
  struct Pass {
    bool acted = false;
    std::optional<PlayExit> exit;
  };

  PlayExit set_up_and_run();
  Pass pass();
  Pass side_panel_click(int x, int y);
  Pass swap(int a, int b);
  Pass end_of_move();
  Pass undo_button();
  Pass end_button();
  Pass statistics_button();
  void take_back_unpaid_move();
  // One undo step with its press animation; nothing when there is nothing to undo.
  void undo();
  void animate_swap(const SwapMove& move);
  void animate_clear(const ClearList& cleared);
  void wait_release_ticking();
  PlayExit end_of_game();

  services::Services& services_;
  GameState& state_;
  const Shape& shape_;
  Painter& painter_;
  CompetitionResult& competition_;
  Clock clock_;
  // Which buttons have repeated since the game screen was entered.
  std::uint8_t repeat_flags_ = 0;
};

}  // namespace play
