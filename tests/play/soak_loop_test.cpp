// Random presses, holds and pointer moves through the real play loop, game after game, with the
// invariants checked at every idle of the machine (the rules decide a move before anything is
// drawn, so they hold even in the middle of an animation).
#include <gtest/gtest.h>

#include <string>

#include "play/history.h"
#include "play/play.h"
#include "services/options.h"
#include "tests/play/play_rig.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

class LoopSoak : public ::testing::TestWithParam<std::uint16_t> {
 protected:
  // Somewhere worth pressing: mostly the board, often a panel button, now and then anywhere.
  void aim_somewhere() {
    int where = input_.next();
    int x;
    int y;
    if (rig_.services.screen_name == std::string(play::kEndOfGameScreen)) {
      x = 40 + input_.next() * 24;
      y = 38 + input_.next();
    } else if (where < 4) {
      x = 8 + (input_.next() * 37 + input_.next() * 6 + input_.next()) % 192;
      y = 4 + (input_.next() * 37 + input_.next() * 6 + input_.next()) % 192;
    } else if (where == 4) {
      const int buttons[4][2] = {{230, 100}, {230, 100}, {280, 100}, {285, 120}};
      const int* b = buttons[input_.next() % 4];
      x = b[0] + input_.next() - 2;
      y = b[1] + input_.next() - 2;
    } else {
      x = (input_.next() * 60 + input_.next() * 10 + input_.next()) % 320;
      y = (input_.next() * 37 + input_.next() * 6 + input_.next()) % 200;
    }
    rig_.move_to(x, y);
  }

  void drive() {
    if (rig_.machine.motions.empty() && input_.next() == 0) aim_somewhere();
    int r = input_.next();
    if (r == 0) rig_.machine.buttons = 1;
    if (r == 1) rig_.machine.buttons = 0;
  }

  void check() {
    const play::GameState& s = rig_.state;
    std::string problem;
    if (std::string pair = equal_neighbours(s); !pair.empty()) problem = "equal neighbours " + pair;
    if (s.undo_count() != count_undo_points(s)) problem = "undo count";
    if (s.score_units() > 9 || s.score_tens() > 9 || s.score_hundreds() > 10) problem = "score";
    if (s.option(services::kOptScore) && s.units_gauge_y() != 190 - 6 * s.score_units()) {
      problem = "units gauge";
    }
    int hidden = rig_.services.pointer.hide_count();
    if (hidden > 0 || hidden < -2) problem = "pointer hide count " + std::to_string(hidden);
    if (!problem.empty()) {
      failure_ = problem + " at idle " + std::to_string(rig_.machine.idle_calls);
      throw machine::QuitRequested();
    }
    if (s.history_next() != last_history_next_) {
      last_history_next_ = s.history_next();
      ++records_;
    }
    if (records_ >= kRecords) throw machine::QuitRequested();
  }

  static constexpr int kRecords = 10000;
  PlayRig rig_;
  services::Random input_;
  std::string failure_;
  std::uint16_t last_history_next_ = 0;
  int records_ = 0;
  int games_ = 0;
};

TEST_P(LoopSoak, KeepsEveryInvariantGameAfterGame) {
  input_.set_seed(GetParam());
  rig_.state.set_options(static_cast<std::uint16_t>(services::kOptionsAtStart | GetParam()));
  rig_.machine.idle_limit = 5'000'000;
  rig_.machine.on_idle = [this] {
    drive();
    check();
  };
  try {
    play::PlayExit exit = play::PlayExit::kMainMenu;
    for (;;) {
      bool resume = exit == play::PlayExit::kContinueGame ||
                    (rig_.state.option(services::kOptInProgress) && input_.next() < 3);
      if (!resume) {
        rig_.state.set_option(services::kOptInProgress, true);
        ++games_;
      }
      exit = resume ? play::play_continue_game(rig_.services, rig_.state, rig_.result)
                    : play::play_new_game(rig_.services, rig_.state, rig_.result);
    }
  } catch (const machine::QuitRequested&) {
  }
  EXPECT_EQ(failure_, "");
  EXPECT_GE(records_, kRecords);
  EXPECT_GT(games_, 5);
}

INSTANTIATE_TEST_SUITE_P(Options, LoopSoak,
                         ::testing::Values(std::uint16_t{0}, services::kOptScore,
                                           static_cast<std::uint16_t>(services::kOptScore |
                                                                      services::kOptClock)));

}  // namespace
}  // namespace play_test
