// The play loop, written once for every board shape: the turn cycle, the side panel, the swap
// move, the reserve and compaction, scoring, undo, until the game is over. The shape answers every
// question of geometry and the painter draws; nothing here knows which board it runs.
#pragma once

#include <cstdint>
#include <span>

#include "play/clock.h"
#include "play/game_state.h"
#include "play/painter.h"
#include "play/play_shared.h"
#include "play/rules.h"
#include "play/shape.h"
#include "play/turn.h"
#include "services/services.h"

namespace play {

// The name the play loop gives itself in Services::screen_name.
inline constexpr const char* kPlayingScreen = "playing";

class PlayLoop {
 public:
  PlayLoop(services::Services& services, GameState& state, const Shape& shape, Painter& painter,
           PlayShared& shared)
      : services_(services),
        state_(state),
        shape_(shape),
        painter_(painter),
        shared_(shared),
        clock_(services, state) {}

  // Each returns when the game is over: the board cleared, the clock run out, or the end button.
  void new_game();
  void continue_game();

 private:
  // What one pass of the loop did: whether it acted (else the loop idles until something
  // changes), and whether the game is over.
  struct Pass {
    bool acted = false;
    bool over = false;
  };

  void set_up_and_run();
  Pass pass();
  Pass swap(const SwapMove& move, bool paid);
  Pass end_of_move();
  Pass undo_button();
  Pass compaction_button();
  Pass end_button();
  Pass statistics_button();
  Pass pick(int slot);
  Pass cancel_pick(int slot);
  Pass place(const Placement& placement);
  // The mark on the empty cell under the pointer while a tile is picked.
  void update_hover_mark();
  void take_back_unpaid_move();
  // One undo step with its press animation; nothing when there is nothing to undo.
  void undo();
  void animate_swap(const SwapMove& move);
  void animate_clear(const ClearList& cleared);
  // The compaction's pictures and sounds, step by step as its rules run.
  class CompactionPictures;
  void animate_fall_step();
  void animate_marked_clear(std::span<const ClearedTile> cleared);
  void wait_release_ticking();
  // What an idle pass waits for besides input: the clock's next second, and the end of a held
  // button's repeat delay.
  machine::Until next_work();

  services::Services& services_;
  GameState& state_;
  const Shape& shape_;
  Painter& painter_;
  PlayShared& shared_;
  Clock clock_;
  // Which buttons have repeated since the game screen was entered.
  std::uint8_t repeat_flags_ = 0;
  // The reserve tile picked up for placing, and its latch, which the first pass without a button
  // clears.
  Pick pick_;
  // The board cell showing the hover mark, or kNoCell.
  int hover_cell_ = kNoCell;
};

}  // namespace play
