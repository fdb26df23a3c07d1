// Whole games through the script host: settings chosen by clicks, a board dealt and played to
// its end with the game's own screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "harness/scenario.h"
#include "play/game_state.h"
#include "play/large_squares.h"
#include "play/rules.h"
#include "tests/shell/both_programs.h"
#include "tests/shell/whole_games.h"

namespace {

using scenario::json_number;
using scenario::json_string;
using whole_games::Action;
using whole_games::clearing_swaps;
using whole_games::expect_stored_game;
using whole_games::Swap;

class WholeGame : public scenario_test::BothPrograms {};
INSTANTIATE_TEST_SUITE_P(BothPrograms, WholeGame, scenario_test::kBothPrograms,
                         scenario_test::program_name);

std::string board_json(const play::GameState& state) {
  std::string out;
  for (int row = 0; row < 12; ++row) {
    out += row == 0 ? "\n    [" : ",\n    [";
    for (int column = 0; column < 12; ++column) {
      if (column > 0) out += ", ";
      out += std::to_string(state.cell(row * 12 + column));
    }
    out += "]";
  }
  return out;
}

std::string board_of(const std::string& json) {
  std::size_t start = json.find("\"board\": [");
  std::size_t end = json.find("\n  ]", start);
  return json.substr(start + 10, end - start - 10);
}

TEST_P(WholeGame, TwoColoursGiveACheckerboardThatPlaysByTheRulesAndResumesAfterTheEndButton) {
  scenario::Run deal = run_scenario("whole_game_two_colour_deal");
  std::optional<play::GameState> dealt = scenario::read_record(deal, "deal.rec");
  ASSERT_TRUE(dealt) << "no record written";
  ASSERT_EQ(dealt->colour_count(), 2);
  ASSERT_NE(dealt->cell(0), dealt->cell(1));
  for (int cell = 0; cell < 144; ++cell) {
    bool same_as_first = (cell / 12 + cell % 12) % 2 == 0;
    ASSERT_EQ(dealt->cell(cell) == dealt->cell(0), same_as_first) << "cell " << cell;
  }

  // Clearing moves chosen by the rules themselves, until none is left; the game must end up
  // with the very board the rules compute.
  play::LargeSquares shape;
  play::GameState expected = *dealt;
  std::vector<Swap> moves;
  std::mt19937 random(7);
  for (;;) {
    std::vector<Swap> swaps = clearing_swaps(expected, shape);
    if (swaps.empty()) break;
    Swap swap = swaps[std::uniform_int_distribution<std::size_t>(0, swaps.size() - 1)(random)];
    play::swap_tiles(expected, shape, swap.a, swap.b);
    moves.push_back(swap);
  }
  ASSERT_GT(moves.size(), 5u);

  std::string script = scenario::scenario_script("whole_game_two_colour_deal") + "# The moves.\n";
  for (const Swap& swap : moves) script += scenario::click_for_swap(swap.a, swap.b) + "wait 20\n";
  script +=
      "state played.json\n"
      "click 280 100\nwait 10\nstate end.json\n"
      "click 70 60\nwait 10\nstate choice.json\n"
      "click 120 75\nwait 10\nstate resumed.json\n";
  expect_stored_game("whole_game_two_colour_played", script);
  scenario::Run game = run_script("whole_game_two_colour_played", script);
  ASSERT_EQ(game.exit_status, 0);
  std::string played = game.read("played.json");
  EXPECT_EQ(json_string(played, "screen"), "playing");
  EXPECT_EQ(board_of(played), board_json(expected));
  EXPECT_EQ(json_number(played, "remaining_tiles"), play::count_tiles(expected, shape).total);
  EXPECT_EQ(json_number(played, "undo_count"),
            static_cast<long>(std::min<std::size_t>(moves.size(), 100)));

  // A training game left with tiles on the board goes straight back to the menu, still
  // resumable: the start button offers "new" and "back".
  EXPECT_EQ(json_string(game.read("end.json"), "screen"), "main_menu");
  EXPECT_EQ(json_string(game.read("choice.json"), "screen"), "new_or_back");
  std::string resumed = game.read("resumed.json");
  EXPECT_EQ(json_string(resumed, "screen"), "playing");
  EXPECT_EQ(board_of(resumed), board_json(expected));
}

TEST_P(WholeGame, TheCountdownClockRunsOutAndTheGameIsOver) {
  scenario::Run run = run_scenario("whole_game_clock_runs_out");
  ASSERT_EQ(run.exit_status, 0);
  std::string dealt = run.read("dealt.json");
  EXPECT_EQ(json_number(dealt, "minutes", "clock"), 3);
  EXPECT_EQ(json_number(dealt, "seconds", "clock"), 30);

  std::string late = run.read("late.json");
  EXPECT_EQ(json_string(late, "screen"), "playing");
  EXPECT_EQ(json_number(late, "minutes", "clock"), 0);
  EXPECT_LT(json_number(late, "seconds", "clock"), 15);

  std::string over = run.read("over.json");
  EXPECT_EQ(json_string(over, "screen"), "main_menu");
  EXPECT_EQ(json_number(over, "options") & 0x18, 0) << "time up and in progress both cleared";
  EXPECT_NE(run.read("sound.log").find(" bell\n"), std::string::npos) << "no beep at zero";
}

TEST_P(WholeGame, TheKeypadMovesThePointerAtItsFullPaceDuringPlay) {
  // From x = 70 (140 half pixels), keypad 6 held: 3, 6 and 9 half pixels on successive ticks.
  scenario::Run run = run_scenario("whole_game_keypad");
  ASSERT_EQ(json_string(run.read("a.json"), "screen"), "playing");
  EXPECT_EQ(json_number(run.read("a.json"), "x", "pointer"), 71);
  EXPECT_EQ(json_number(run.read("b.json"), "x", "pointer"), 74);
  EXPECT_EQ(json_number(run.read("c.json"), "x", "pointer"), 79);
}

// A way to empty the board, if the search finds one: the boards with the fewest tiles left.
std::optional<std::vector<Action>> clear_the_board(const play::GameState& start,
                                                   const play::LargeSquares& shape) {
  return whole_games::search(
      start, shape, clearing_swaps, 10, 60,
      [&](const play::GameState& state) { return -whole_games::tiles_left(state, shape); },
      [&](const play::GameState& state) { return whole_games::tiles_left(state, shape) == 0; });
}

TEST_P(WholeGame, TwoColoursWithTheReserveAndCompactionAreClearedToBravo) {
  scenario::Run dealt_run = run_scenario("whole_game_helps_deal");
  std::optional<play::GameState> dealt = scenario::read_record(dealt_run, "deal.rec");
  ASSERT_TRUE(dealt);
  ASSERT_EQ(dealt->colour_count(), 2);

  play::LargeSquares shape;
  std::optional<std::vector<Action>> actions = clear_the_board(*dealt, shape);
  ASSERT_TRUE(actions) << "the rules found no way to clear this deal";

  std::string script = scenario::scenario_script("whole_game_helps_deal") + "# The moves.\n";
  for (const Action& action : *actions)
    script += whole_games::action_clicks(action, shape) + "wait 5\n";
  // The last compaction's falls and clears take a few hundred ticks.
  script += "wait 600\nstate bravo.json\nclick 60 44\nwait 10\nstate menu.json\n";
  expect_stored_game("whole_game_helps_to_bravo", script);
  scenario::Run game = run_script("whole_game_helps_to_bravo", script);
  ASSERT_EQ(game.exit_status, 0);
  std::string bravo = game.read("bravo.json");
  EXPECT_EQ(json_string(bravo, "screen"), "end_of_game");
  EXPECT_EQ(json_number(bravo, "remaining_tiles"), 0);
  EXPECT_EQ(json_string(game.read("menu.json"), "screen"), "main_menu");
}

}  // namespace
