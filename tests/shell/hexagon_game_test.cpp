// A whole hexagon game through the script host: the board chosen on the settings screen, dealt
// as the three-colour pattern, and played to "bravo" with moves the game's own rules find.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "harness/scenario.h"
#include "play/game_state.h"
#include "play/hex_tri/hexagons.h"
#include "play/rules.h"
#include "tests/shell/both_programs.h"
#include "tests/shell/whole_games.h"

namespace {

using whole_games::Action;
using whole_games::expect_stored_game;

using play::Hexagons;
using scenario::json_number;
using scenario::json_string;

class HexagonGame : public scenario_test::BothPrograms {};
INSTANTIATE_TEST_SUITE_P(BothPrograms, HexagonGame, scenario_test::kBothPrograms,
                         scenario_test::program_name);

// Every swap of two non-empty neighbours that clears something, each pair once.
std::vector<whole_games::Swap> clearing_swaps(const play::GameState& state,
                                              const play::Shape& shape) {
  std::vector<whole_games::Swap> swaps;
  for (int cell = 0; cell < shape.cell_count(); ++cell) {
    if (state.cell(cell) == 0) continue;
    for (play::HexDirection side : {play::HexDirection::kRight, play::HexDirection::kDownLeft,
                                    play::HexDirection::kDownRight}) {
      int partner = Hexagons::neighbour(cell, side);
      if (partner == play::kNoCell || state.cell(partner) == 0) continue;
      play::GameState trial = state;
      if (!play::swap_tiles(trial, shape, cell, partner).cleared.empty()) {
        swaps.push_back({cell, partner});
      }
    }
  }
  return swaps;
}

// A beam search over the player's actions, by the rules, for a way to empty the board: the
// boards with the fewest tiles left.
std::optional<std::vector<Action>> clear_the_board(const play::GameState& start,
                                                   const Hexagons& shape) {
  return whole_games::search(
      start, shape, clearing_swaps, 10, 80,
      [&](const play::GameState& state) { return -whole_games::tiles_left(state, shape); },
      [&](const play::GameState& state) { return whole_games::tiles_left(state, shape) == 0; });
}

std::string click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string click_on_cell(const Hexagons& shape, int cell) {
  play::Point at = shape.cell_position(cell);
  EXPECT_EQ(shape.hit_test(at.x + 10, at.y + 10).cell, cell);
  return click(at.x + 10, at.y + 10);
}

std::string click_on_slot(const Hexagons& shape, int slot) {
  play::Point at = shape.reserve_position(slot);
  EXPECT_EQ(shape.reserve_slot_at(at.x + 8, at.y + 8), slot);
  return click(at.x + 8, at.y + 8);
}

TEST_P(HexagonGame, WholeGameInThreeColoursWithTheReserveAndCompactionIsClearedToBravo) {
  scenario::Run dealt_run = run_scenario("hexagon_helps_deal");
  std::optional<play::GameState> dealt = scenario::read_record(dealt_run, "deal.rec");
  ASSERT_TRUE(dealt);
  ASSERT_EQ(dealt->shape(), 3);
  ASSERT_EQ(dealt->colour_count(), 3);
  // The fixed pattern: odd rows read S0 S1 S2 S0 ..., even rows S2 S0 S1 S2 ...
  auto at = [&](int row, int column) { return dealt->cell(Hexagons::cell_at(row, column)); };
  ASSERT_NE(at(1, 0), at(1, 1));
  ASSERT_NE(at(1, 1), at(1, 2));
  ASSERT_NE(at(1, 0), at(1, 2));
  for (int row = 0; row < Hexagons::kRows; ++row) {
    for (int column = 0; column < Hexagons::kColumns; ++column) {
      ASSERT_EQ(at(row, column), at(1, row % 2 == 1 ? column % 3 : (column + 2) % 3))
          << row << "," << column;
    }
  }
  std::string deal_json = dealt_run.read("deal.json");
  EXPECT_EQ(json_number(deal_json, "remaining_tiles"), 108);
  std::size_t board = deal_json.find("\"board\": [");
  std::size_t board_end = deal_json.find("\n  ]", board);
  EXPECT_EQ(std::count(deal_json.begin() + static_cast<long>(board),
                       deal_json.begin() + static_cast<long>(board_end), '['),
            1 + 12);
  std::size_t reserve = deal_json.find("\"reserve\": [");
  std::size_t reserve_end = deal_json.find(']', reserve);
  EXPECT_EQ(std::count(deal_json.begin() + static_cast<long>(reserve),
                       deal_json.begin() + static_cast<long>(reserve_end), ','),
            9);

  Hexagons shape;
  std::optional<std::vector<Action>> actions = clear_the_board(*dealt, shape);
  ASSERT_TRUE(actions) << "the rules found no way to clear this deal";

  std::string script = scenario::scenario_script("hexagon_helps_deal") + "# The moves.\n";
  for (const Action& action : *actions) {
    switch (action.kind) {
      case Action::Kind::kSwap:
        script += scenario::click_for_swap(shape, action.a, action.b);
        break;
      case Action::Kind::kPlace:
        script += click_on_slot(shape, action.a) + click_on_cell(shape, action.b);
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
  expect_stored_game("hexagon_helps_to_bravo", script);
  scenario::Run game = run_script("hexagon_helps_to_bravo", script);
  ASSERT_EQ(game.exit_status, 0);
  std::string bravo = game.read("bravo.json");
  EXPECT_EQ(json_string(bravo, "screen"), "end_of_game");
  EXPECT_EQ(json_number(bravo, "remaining_tiles"), 0);
  EXPECT_EQ(json_string(game.read("menu.json"), "screen"), "main_menu");
}

}  // namespace
