// Random presses, holds, pointer moves and held keypad keys through the real play loop, game
// after game on the square and triangle boards, with the invariants checked at every idle of the
// machine (the rules decide a move before anything is drawn, so they hold even in the middle of an
// animation; only the compaction's marks live through its animation, while its sound plays).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "play/history.h"
#include "play/options.h"
#include "play/play.h"
#include "play/play_loop.h"
#include "play/score.h"
#include "play/shapes.h"
#include "shell/end_of_game.h"
#include "tests/play/play_rig.h"
#include "tests/play/rules_support.h"

namespace play_test {
namespace {

struct SoakCase {
  const char* name;
  int shape;
  std::uint16_t options;
};

void PrintTo(const SoakCase& c, std::ostream* os) {
  *os << c.name;
}

// Keypad keys: the eight directions and the centre key that acts as the button.
constexpr std::uint8_t kKeys[] = {0x47, 0x48, 0x49, 0x4D, 0x51, 0x50, 0x4F, 0x4B, 0x4C};
constexpr std::uint8_t kReleaseBit = 0x80;
constexpr std::uint8_t kButtonKey = 0x4C;
constexpr std::uint8_t kSpeakerBits = 0x03;

class LoopSoak : public ::testing::TestWithParam<SoakCase> {
 protected:
  const play::Shape& shape() const { return *play::shape_entry(GetParam().shape).board; }

  // Somewhere worth pressing: mostly the board, often a panel button or the reserve, now and
  // then anywhere.
  void aim_somewhere() {
    int where = input_.next();
    int x;
    int y;
    if (rig_.services.screen_name == std::string(shell::kEndOfGameScreen)) {
      x = 40 + input_.next() * 24;
      y = 38 + input_.next();
    } else if (where < 4) {
      x = 8 + (input_.next() * 37 + input_.next() * 6 + input_.next()) % 192;
      y = 4 + (input_.next() * 37 + input_.next() * 6 + input_.next()) % 192;
    } else if (where == 4) {
      // Undo (twice as often), compaction, end, statistics and the reserve.
      const int buttons[6][2] = {{230, 100}, {230, 100}, {230, 120},
                                 {280, 100}, {285, 120}, {230, 162}};
      const int* b = buttons[input_.next()];
      x = b[0] + (input_.next() * 6 + input_.next()) % 31 - 15;
      y = b[1] + input_.next() * 2 - 5;
    } else {
      x = (input_.next() * 60 + input_.next() * 10 + input_.next()) % 320;
      y = (input_.next() * 37 + input_.next() * 6 + input_.next()) % 200;
    }
    rig_.move_to(x, y);
  }

  void drive() {
    if (rig_.machine.motions.empty() && input_.next() == 0) aim_somewhere();
    int r = input_.next();
    if (r == 0 && rig_.machine.buttons == 0) {
      rig_.machine.buttons = 1;
      ++presses_;
    }
    if (r == 1) rig_.machine.buttons = 0;
    // Now and then a keypad key goes down or comes up.
    if (r == 2 && input_.next() == 0) {
      if (held_key_ == 0) {
        held_key_ = kKeys[input_.next() + (input_.next() < 2 ? 0 : 3)];
        rig_.machine.scan_codes.push_back(held_key_);
        if (held_key_ == kButtonKey) ++presses_;
      } else {
        rig_.machine.scan_codes.push_back(static_cast<std::uint8_t>(held_key_ | kReleaseBit));
        held_key_ = 0;
      }
    }
  }

  std::string clock_problem() const {
    const play::GameState& s = rig_.state;
    if (!s.option(play::kOptClock)) return "";
    play::ClockDigits d = s.clock();
    if (d.hours_tens != 0) return "hours tens";
    if (d.hours == 255) {
      bool at_59 = d.minutes_tens == 5 && d.minutes_units == 9 && d.seconds_tens == 5 &&
                   d.seconds_units == 9;
      return at_59 ? "" : "clock past zero moved on";
    }
    if (d.hours > 9 || d.minutes_tens > 5 || d.minutes_units > 9 || d.seconds_tens > 5 ||
        d.seconds_units > 9) {
      return "clock digit out of range";
    }
    return "";
  }

  // The compaction button shows pressed from its press animation until the board is still:
  // in between, falling tiles carry the mark and may meet their equal until they are removed.
  bool compaction_running() {
    const std::vector<Drawn>& drawn = rig_.display.drawn;
    for (; scanned_ < drawn.size(); ++scanned_) {
      const Drawn& d = drawn[scanned_];
      if (d.sheet == &rig_.sheets.side_panel && d.x == 208 && d.y == 111) {
        compaction_pressed_ = d.sprite >= 52 && d.sprite <= 54;
      }
    }
    return compaction_pressed_;
  }

  // Most new games get a clock of a few seconds, so that it runs out often, and some beads to
  // pay for the helps, which random play seldom earns.
  void prepare_game() {
    if (!game_to_prepare_ || rig_.services.screen_name != std::string(play::kPlayingScreen)) {
      return;
    }
    game_to_prepare_ = false;
    play::GameState& s = rig_.state;
    if (s.option(play::kOptClock) && input_.next() < 4) {
      s.set_clock({.seconds_tens = static_cast<std::uint8_t>(input_.next() % 5),
                   .seconds_units = static_cast<std::uint8_t>(input_.next())});
    }
    if (s.option(play::kOptScore) && input_.next() < 3) {
      s.set_score_hundreds(static_cast<std::uint8_t>(1 + input_.next()));
      play::sync_gauges(s);
    }
  }

  void check() {
    const play::GameState& s = rig_.state;
    const int cells = shape().cell_count();
    std::string problem;
    if (!compaction_running()) {
      if (std::string pair = equal_neighbours(s, shape()); !pair.empty()) {
        problem = "equal neighbours " + pair;
      }
      if (first_marked_cell(s, cells) != -1) {
        problem =
            "a mark outside a compaction at cell " + std::to_string(first_marked_cell(s, cells));
      }
    } else if ((rig_.machine.port61 & kSpeakerBits) == 0 && first_marked_cell(s, cells) != -1) {
      problem = "a mark while the compaction is silent";
    }
    if (s.undo_count() != count_undo_points(s)) problem = "undo count";
    if (s.score_units() > 9 || s.score_tens() > 9 || s.score_hundreds() > 10) problem = "score";
    if (s.option(play::kOptScore) && s.units_gauge_y() != 190 - 6 * s.score_units()) {
      problem = "units gauge";
    }
    if (std::string clock = clock_problem(); !clock.empty()) problem = clock;
    for (int slot = 0; slot < play::shape_entry(s.shape()).traits.reserve_slots; ++slot) {
      if (s.reserve(slot) > 6) problem = "reserve slot " + std::to_string(slot);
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
    if (s.option(play::kOptTimeUp)) ++time_up_idles_;
    if (presses_ >= kPresses) throw machine::QuitRequested();
  }

  static constexpr int kPresses = 10000;
  PlayRig rig_;
  play::Random input_;
  std::string failure_;
  std::uint8_t held_key_ = 0;
  std::size_t scanned_ = 0;
  bool compaction_pressed_ = false;
  bool game_to_prepare_ = false;
  std::uint16_t last_history_next_ = 0;
  int presses_ = 0;
  int records_ = 0;
  int games_ = 0;
  int time_up_idles_ = 0;
};

TEST_P(LoopSoak, KeepsEveryInvariantGameAfterGame) {
  const SoakCase& c = GetParam();
  input_.set_seed(static_cast<std::uint16_t>(c.options + c.shape));
  rig_.state.set_options(static_cast<std::uint16_t>(play::kOptionsAtStart | c.options | c.shape));
  rig_.services.pointer.hook_keyboard();
  rig_.machine.idle_limit = 20'000'000;
  rig_.machine.on_idle = [this] {
    prepare_game();
    drive();
    check();
  };
  try {
    shell::Next exit = shell::Next::kMainMenu;
    for (;;) {
      bool resume = exit == shell::Next::kContinueGame ||
                    (rig_.state.option(play::kOptInProgress) && input_.next() < 3);
      if (!resume) {
        rig_.state.set_option(play::kOptInProgress, true);
        game_to_prepare_ = true;
        ++games_;
      }
      exit = resume ? rig_.continue_game() : rig_.new_game();
    }
  } catch (const machine::QuitRequested&) {
  }
  EXPECT_EQ(failure_, "");
  EXPECT_GE(presses_, kPresses);
  EXPECT_GT(records_, 1000);
  EXPECT_GT(games_, 5);
  if (c.options & play::kOptClock) {
    EXPECT_GT(time_up_idles_, 0);
  }
}

constexpr std::uint16_t kAllOptions =
    play::kOptReserve | play::kOptCompaction | play::kOptScore | play::kOptClock;

INSTANTIATE_TEST_SUITE_P(
    Options, LoopSoak,
    ::testing::Values(SoakCase{"LargeNoHelps", play::kLargeSquares, 0},
                      SoakCase{"LargeScore", play::kLargeSquares, play::kOptScore},
                      SoakCase{"LargeScoreClock", play::kLargeSquares,
                               play::kOptScore | play::kOptClock},
                      SoakCase{"LargeEverything", play::kLargeSquares, kAllOptions},
                      SoakCase{"LargeHelpsNoScore", play::kLargeSquares,
                               play::kOptReserve | play::kOptCompaction | play::kOptClock},
                      SoakCase{"SmallEverything", play::kSmallSquares, kAllOptions},
                      SoakCase{"SmallHelpsNoScore", play::kSmallSquares,
                               play::kOptReserve | play::kOptCompaction | play::kOptClock},
                      SoakCase{"TrianglesEverything", play::kTriangles, kAllOptions},
                      SoakCase{"TrianglesHelpsNoScore", play::kTriangles,
                               play::kOptReserve | play::kOptCompaction | play::kOptClock},
                      SoakCase{"HexagonsEverything", play::kHexagons, kAllOptions}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace play_test
