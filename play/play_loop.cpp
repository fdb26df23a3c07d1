#include "play/play_loop.h"

#include "play/compaction.h"
#include "play/history.h"
#include "play/options.h"
#include "play/score.h"
#include "play/side_panel.h"
#include "play/turn.h"

namespace play {
namespace {

constexpr std::uint16_t kFrameTicks = 1;
constexpr std::uint16_t kTimeUpPause = 4;
constexpr std::uint16_t kBankruptPause = 8;
// How long a placed tile, or a compaction's pairs, show before they clear.
constexpr std::uint16_t kClearPause = 3;
// Repeat delays of a held undo or compaction button. Each press animation restarts the one
// timeout, so a held button acts again 2 ticks after the animation's last frame, whichever
// delay was set.
constexpr std::uint16_t kFirstRepeatDelay = 8;
constexpr std::uint16_t kRepeatDelay = 2;
constexpr std::uint8_t kUndoRepeated = 0x01;
constexpr std::uint8_t kCompactionRepeated = 0x02;
constexpr int kSwapFrames = 9;
constexpr int kClearFrames = 8;

// The repeat timing of a held button: true when this press acts.
bool repeat_allows(services::Timer& timer, std::uint8_t& repeat_flags, std::uint8_t button) {
  if ((repeat_flags & button) == 0) {
    repeat_flags |= button;
    timer.start_timeout(kFirstRepeatDelay);
  } else if (timer.timeout_running()) {
    return false;
  } else {
    timer.start_timeout(kRepeatDelay);
  }
  return true;
}

}  // namespace

class PlayLoop::CompactionPictures final : public CompactionView {
 public:
  explicit CompactionPictures(PlayLoop& loop) : loop_(loop), s_(loop.services_) {}

  void pressed() override {
    const panel::Button& button = panel::kCompactionButton;
    services::animate_three_frames(s_, loop_.clock_, button.sprite, button.x, button.y);
  }
  void score_changed() override { panel::redraw_gauges(s_, loop_.state_); }
  void fall_cycle_begins() override { s_.sound.begin_siren(); }
  void tiles_fall() override { loop_.animate_fall_step(); }
  void pairs_clear(std::span<const ClearedTile> cleared) override {
    loop_.animate_marked_clear(cleared);
  }
  void settled() override {
    s_.sound.end();
    panel::draw_button(s_, panel::kCompactionButton);
  }

 private:
  PlayLoop& loop_;
  services::Services& s_;
};

void PlayLoop::new_game() {
  services::Services& s = services_;
  s.pointer.hide();
  shared_.random.seed_from(s.machine.time_of_day());
  deal_new_game(state_, shape_, shared_.random);
  panel::draw_score_panel(s, state_);
  painter_.draw_reserve();
  set_up_and_run();
}

void PlayLoop::continue_game() {
  services_.pointer.hide();
  panel::draw_score_panel(services_, state_);
  painter_.draw_reserve();
  set_up_and_run();
}

void PlayLoop::set_up_and_run() {
  services::Services& s = services_;
  s.screen_name = kPlayingScreen;
  repeat_flags_ = 0;
  pick_ = {};
  hover_cell_ = kNoCell;
  panel::draw_buttons(s, state_);
  panel::draw_mode_panel(s, state_);
  painter_.draw_board();
  s.pointer.show();
  clock_.draw_panel();
  for (;;) {
    Pass done = pass();
    if (done.over) return;
    if (!done.acted) s.pointer.idle_after_poll(next_work());
  }
}

PlayLoop::Pass PlayLoop::pass() {
  services::Services& s = services_;
  bool button_down = s.pointer.poll_game(clock_);
  clock_.clock_tick();
  if (state_.option(kOptTimeUp)) {
    state_.set_option(kOptTimeUp | kOptInProgress, false);
    s.timer.start_timeout(kTimeUpPause);
    s.timer.wait_timeout_ticking(clock_);
    return {true, true};
  }
  if (pick_.slot != kNoCell) update_hover_mark();
  if (!button_down) {
    release_pick(pick_);
    return {};
  }
  Turn turn = decide_press(state_, shape_, pick_, s.pointer.x(), s.pointer.y());
  switch (turn.kind) {
    case Turn::Kind::kNothing:
      return {};
    case Turn::Kind::kSwap:
      return swap(turn.move, turn.paid);
    case Turn::Kind::kPick:
      return pick(turn.slot);
    case Turn::Kind::kCancelPick:
      return cancel_pick(turn.slot);
    case Turn::Kind::kPlacement:
      return place(turn.placement);
    case Turn::Kind::kUndo:
      return undo_button();
    case Turn::Kind::kCompaction:
      return compaction_button();
    case Turn::Kind::kEnd:
      return end_button();
    case Turn::Kind::kStatistics:
      return statistics_button();
  }
  return {};
}

PlayLoop::Pass PlayLoop::pick(int slot) {
  services::Services& s = services_;
  hover_cell_ = kNoCell;
  {
    services::HiddenPointer hidden(s.pointer);
    painter_.draw_slot_mark(slot);
  }
  wait_release_ticking();
  return {true, false};
}

PlayLoop::Pass PlayLoop::cancel_pick(int slot) {
  services::Services& s = services_;
  {
    services::HiddenPointer hidden(s.pointer);
    painter_.draw_slot(slot, state_.reserve(slot));
  }
  wait_release_ticking();
  return {true, false};
}

void PlayLoop::update_hover_mark() {
  services::Services& s = services_;
  PointerHit hit = shape_.hit_test(s.pointer.x(), s.pointer.y());
  int cell = hit.kind == PointerHit::Kind::kCell ? hit.cell : kNoCell;
  if (cell == hover_cell_) return;
  bool mark = cell != kNoCell && state_.cell(cell) == 0;
  if (hover_cell_ == kNoCell && !mark) return;
  services::HiddenPointer hidden(s.pointer);
  if (hover_cell_ != kNoCell) painter_.draw_cell(hover_cell_, state_.cell(hover_cell_));
  hover_cell_ = kNoCell;
  if (mark) {
    painter_.draw_cell_mark(cell);
    hover_cell_ = cell;
  }
}

PlayLoop::Pass PlayLoop::place(const Placement& placement) {
  services::Services& s = services_;
  s.pointer.hide();
  painter_.draw_cell(placement.cell, placement.colour);
  painter_.draw_slot(placement.slot, 0);
  s.timer.start_timeout(kClearPause);
  s.timer.wait_timeout_ticking(clock_);
  if (!placement.cleared.empty()) animate_clear(placement.cleared);
  if (state_.option(kOptScore)) panel::redraw_gauges(s, state_);
  return end_of_move();
}

PlayLoop::Pass PlayLoop::compaction_button() {
  if (!repeat_allows(services_.timer, repeat_flags_, kCompactionRepeated)) return {};
  CompactionPictures pictures(*this);
  if (!press_compaction(state_, shape_, pictures)) return {};
  return end_of_move();
}

PlayLoop::Pass PlayLoop::swap(const SwapMove& move, bool paid) {
  services::Services& s = services_;
  s.pointer.hide();
  animate_swap(move);
  animate_clear(move.cleared);
  if (state_.option(kOptScore) && move.points() != 0) panel::redraw_gauges(s, state_);
  if (!paid) {
    take_back_unpaid_move();
    return {true, false};
  }
  return end_of_move();
}

PlayLoop::Pass PlayLoop::end_of_move() {
  services::Services& s = services_;
  s.pointer.show();
  if (state_.remaining_tiles() != 0) return {true, false};
  if (state_.option(kOptTimeUp)) {
    state_.set_option(kOptTimeUp | kOptInProgress, false);
  }
  wait_release_ticking();
  return {true, true};
}

void PlayLoop::take_back_unpaid_move() {
  services::Services& s = services_;
  panel::draw_bankrupt_marker(s);
  s.timer.start_timeout(kBankruptPause);
  s.sound.beep();
  s.timer.wait_timeout_ticking(clock_);
  panel::draw_score_background(s);
  s.pointer.show();
  undo();
}

PlayLoop::Pass PlayLoop::undo_button() {
  if (!repeat_allows(services_.timer, repeat_flags_, kUndoRepeated)) return {};
  undo();
  return {true, false};
}

void PlayLoop::undo() {
  services::Services& s = services_;
  UndoneStep step = undo_step(state_, shape_);
  if (step.kind == UndoneStep::Kind::kNothing) return;
  const panel::Button& button = panel::kUndoButton;
  services::animate_three_frames(s, clock_, button.sprite, button.x, button.y);
  if (step.kind == UndoneStep::Kind::kSnapshot) {
    painter_.draw_board();
  } else {
    for (int i = 0; i < step.entry_count; ++i) {
      painter_.draw_undone(step.entries[static_cast<std::size_t>(i)]);
    }
  }
  if (state_.option(kOptScore)) panel::redraw_gauges(s, state_);
  panel::draw_button(s, button);
  s.pointer.show();
}

PlayLoop::Pass PlayLoop::end_button() {
  services::Services& s = services_;
  panel::Button button = panel::end_button(state_);
  services::animate_three_frames(s, clock_, button.sprite, button.x, button.y);
  s.pointer.show();
  wait_release_ticking();
  {
    services::HiddenPointer hidden(s.pointer);
    panel::draw_button(s, button);
  }
  return {true, true};
}

PlayLoop::Pass PlayLoop::statistics_button() {
  services::Services& s = services_;
  TileCount count = count_tiles(state_, shape_);
  const panel::Button& button = panel::kStatisticsButton;
  services::animate_three_frames(s, clock_, button.sprite, button.x, button.y);
  panel::draw_statistics(s, count);
  s.pointer.show();
  wait_release_ticking();
  {
    services::HiddenPointer hidden(s.pointer);
    panel::draw_button(s, button);
    panel::draw_score_panel(s, state_);
  }
  return {true, false};
}

void PlayLoop::animate_swap(const SwapMove& move) {
  services::Services& s = services_;
  s.sound.begin_sweep();
  for (int frame = kSwapFrames; frame >= 1; --frame) {
    s.timer.start_timeout(kFrameTicks);
    s.sound.step();
    painter_.draw_swap_frame(move, frame);
    s.timer.wait_timeout_ticking(clock_);
  }
  s.sound.end();
}

void PlayLoop::animate_clear(const ClearList& cleared) {
  services::Services& s = services_;
  s.sound.begin_whistle();
  for (int frame = kClearFrames; frame >= 1; --frame) {
    s.timer.start_timeout(kFrameTicks);
    s.sound.step();
    // A move that clears nothing still sounds the whistle's first note.
    if (cleared.empty()) break;
    for (const ClearedTile& tile : cleared) painter_.draw_clear_frame(tile, frame - 1);
    s.timer.wait_timeout_ticking(clock_);
  }
  s.sound.end();
}

void PlayLoop::animate_fall_step() {
  services::Services& s = services_;
  s.timer.start_timeout(kFrameTicks);
  s.sound.step_back();
  if (!painter_.falls_halfway()) {
    painter_.draw_fall_step(FallFrame::kLanded);
    s.timer.wait_timeout_ticking(clock_);
    return;
  }
  painter_.draw_fall_step(FallFrame::kHalfway);
  s.timer.wait_timeout_ticking(clock_);
  painter_.draw_fall_step(FallFrame::kLanded);
}

void PlayLoop::animate_marked_clear(std::span<const ClearedTile> cleared) {
  services::Services& s = services_;
  s.timer.start_timeout(kClearPause);
  s.timer.wait_timeout_ticking(clock_);
  s.sound.begin_whistle();
  for (int frame = kClearFrames - 1; frame >= 0; --frame) {
    s.timer.start_timeout(kFrameTicks);
    s.sound.step();
    for (const ClearedTile& tile : cleared) painter_.draw_clear_frame(tile, frame);
    s.timer.wait_timeout_ticking(clock_);
  }
  s.sound.end();
}

void PlayLoop::wait_release_ticking() {
  services::Services& s = services_;
  for (;;) {
    clock_.clock_tick();
    if (!s.pointer.poll_game(clock_)) return;
    s.pointer.idle_after_poll(clock_.next_change());
  }
}

machine::Until PlayLoop::next_work() {
  services::Services& s = services_;
  return machine::Until::sooner(clock_.next_change(), s.timer.timeout_end(),
                                s.machine.tick_count());
}

}  // namespace play
