// A whole triangle game through the script host: the settings chosen by clicks, a two-colour
// board dealt with every help, the score and the clock, and played to "bravo" with moves the
// rules themselves find.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "harness/scenario.h"
#include "play/compaction.h"
#include "play/game_state.h"
#include "play/hex_tri/triangles.h"
#include "play/rules.h"
#include "play/score.h"
#include "play/shapes.h"
#include "tests/shell/both_programs.h"
#include "tests/shell/whole_games.h"

namespace {

using whole_games::expect_stored_game;

using play::Triangles;
using scenario::json_number;
using scenario::json_string;

class TriangleGame : public scenario_test::BothPrograms {};
INSTANTIATE_TEST_SUITE_P(BothPrograms, TriangleGame, scenario_test::kBothPrograms,
                         scenario_test::program_name);

const Triangles& board() {
  static const Triangles shape;
  return shape;
}

// A player's action: a swap, a reserve tile dropped into a cell, or the compaction button.
struct Action {
  enum class Kind { kSwap, kPlace, kCompact } kind;
  int a = 0;  // swap: the cell; place: the reserve slot
  int b = 0;  // swap: its partner; place: the empty cell
};

// Each pair of neighbours once: the cell below, and the left-pointing cell's side neighbour.
std::vector<std::pair<int, int>> neighbour_pairs() {
  std::vector<std::pair<int, int>> pairs;
  for (int cell = 0; cell < 144; ++cell) {
    for (int other : board().match_neighbours(cell)) {
      if (other > cell) pairs.emplace_back(cell, other);
    }
  }
  return pairs;
}

// A swap as the play loop plays it with the score on: false when it is taken back unpaid.
bool play_swap(play::GameState& state, int a, int b) {
  play::SwapMove move = play::swap_tiles(state, board(), a, b);
  if (move.cleared.empty()) return false;
  return play::score_points(state, move.points());
}

int tiles_left(const play::GameState& state) {
  return play::count_tiles(state, board()).total;
}

// A beam search over the player's actions, by the rules with the score on, for a way to empty
// the board.
std::optional<std::vector<Action>> clear_the_board(const play::GameState& start) {
  struct Node {
    play::GameState state;
    std::vector<Action> actions;
    int left;
  };
  const std::vector<std::pair<int, int>> pairs = neighbour_pairs();
  std::vector<Node> beam{{start, {}, tiles_left(start)}};
  for (int depth = 0; depth < 80 && !beam.empty(); ++depth) {
    std::vector<Node> next;
    auto consider = [&](const Node& from, play::GameState&& state, Action action) {
      Node node{std::move(state), from.actions, 0};
      node.actions.push_back(action);
      node.left = tiles_left(node.state);
      next.push_back(std::move(node));
    };
    for (const Node& node : beam) {
      if (node.left == 0) return node.actions;
      if (play::compaction_acts(node.state, board())) {
        play::GameState state = node.state;
        play::compact_board(state, board());
        consider(node, std::move(state), {Action::Kind::kCompact});
      }
      for (int slot = 0; slot < 10; ++slot) {
        if (!play::can_pick(node.state, board(), slot)) continue;
        for (int cell = 0; cell < 144; ++cell) {
          if (node.state.cell(cell) != 0) continue;
          play::GameState state = node.state;
          std::optional<play::Placement> placed =
              play::place_reserve_tile(state, board(), slot, cell);
          if (!placed || placed->cleared.empty()) continue;
          play::score_placement(state, *placed);
          consider(node, std::move(state), {Action::Kind::kPlace, slot, cell});
        }
      }
      for (auto [a, b] : pairs) {
        if (node.state.cell(a) == 0 || node.state.cell(b) == 0) continue;
        play::GameState state = node.state;
        if (play_swap(state, a, b)) consider(node, std::move(state), {Action::Kind::kSwap, a, b});
      }
    }
    std::stable_sort(next.begin(), next.end(),
                     [](const Node& x, const Node& y) { return x.left < y.left; });
    if (next.size() > 12) next.resize(12);
    beam = std::move(next);
  }
  return std::nullopt;
}

std::string click_line(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A pixel inside the triangle of a cell (`slot` false) or a reserve slot.
std::string click_inside(int n, bool slot) {
  play::Point at = slot ? board().reserve_position(n) : board().cell_position(n);
  bool right = slot ? Triangles::slot_points_right(n) : Triangles::cell_points_right(n);
  return click_line(at.x + (right ? 6 : 13), at.y + 10);
}

TEST_P(TriangleGame, WholeGameWithEveryHelpTheScoreAndTheClockIsClearedToBravo) {
  scenario::Run dealt_run = run_scenario("triangle_game_deal");
  ASSERT_EQ(dealt_run.exit_status, 0);
  std::optional<play::GameState> dealt = scenario::read_record(dealt_run, "deal.rec");
  ASSERT_TRUE(dealt);
  ASSERT_EQ(dealt->shape(), play::kTriangles);
  ASSERT_EQ(dealt->colour_count(), 2);
  // The state gives the board as 16 rows of 9 and the reserve's 10 slots.
  std::string json = dealt_run.read("deal.json");
  EXPECT_EQ(json_string(json, "screen"), "playing");
  std::size_t board_start = json.find("\"board\": [");
  std::string rows = json.substr(board_start, json.find("\n  ]", board_start) - board_start);
  std::vector<std::string> row_texts;
  for (std::size_t at = rows.find("\n    ["); at != std::string::npos;
       at = rows.find("\n    [", at + 1)) {
    row_texts.push_back(rows.substr(at + 6, rows.find(']', at) - at - 6));
  }
  ASSERT_EQ(row_texts.size(), 16u);
  for (const std::string& row : row_texts) EXPECT_EQ(std::count(row.begin(), row.end(), ','), 8);
  std::string reserve = json.substr(json.find("\"reserve\""));
  reserve = reserve.substr(0, reserve.find(']'));
  EXPECT_EQ(std::count(reserve.begin(), reserve.end(), ','), 9);
  EXPECT_EQ(json_number(json, "minutes", "clock"), 4);

  std::optional<std::vector<Action>> actions = clear_the_board(*dealt);
  ASSERT_TRUE(actions) << "the rules found no way to clear this deal";
  std::string script = scenario::scenario_script("triangle_game_deal") + "# The moves.\n";
  for (const Action& action : *actions) {
    switch (action.kind) {
      case Action::Kind::kSwap:
        script += scenario::click_for_swap(board(), action.a, action.b);
        break;
      case Action::Kind::kPlace:
        script += click_inside(action.a, true) + click_inside(action.b, false);
        break;
      case Action::Kind::kCompact:
        script += "click 230 120\n";
        break;
    }
    script += "wait 5\n";
  }
  // The last compaction's falls and clears take a few hundred ticks.
  script +=
      "wait 600\nstate bravo.json\nscreenshot bravo.png\nclick 60 44\nwait 10\n"
      "state menu.json\n";
  expect_stored_game("triangle_game_to_bravo", script);
  scenario::Run game = run_script("triangle_game_to_bravo", script);
  ASSERT_EQ(game.exit_status, 0);
  std::string bravo = game.read("bravo.json");
  EXPECT_EQ(json_string(bravo, "screen"), "end_of_game");
  EXPECT_EQ(json_number(bravo, "remaining_tiles"), 0);
  EXPECT_EQ(json_string(game.read("menu.json"), "screen"), "main_menu");
}

}  // namespace
