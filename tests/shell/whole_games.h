// For the scenarios that play whole games: the player's actions chosen by the rules alone (a
// beam search over every action that clears something, with the swaps each board lists in its
// own order), the script lines that perform them on large squares, and the stored scripts that
// hold them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness/scenario.h"
#include "play/compaction.h"
#include "play/game_state.h"
#include "play/large_squares.h"
#include "play/rules.h"

namespace whole_games {

// A whole game's script is its deal's script followed by the moves the rules choose on that
// deal. It is kept in tests/scenarios, so that the table of scenarios holds it; with GAME_BLESS
// set in the environment the test writes it there instead of comparing.
inline void expect_stored_game(const std::string& name, const std::string& script) {
  std::filesystem::path stored = scenario::scenario_path(name);
  if (std::getenv("GAME_BLESS") != nullptr) {
    std::ofstream(stored, std::ios::binary) << script;
    return;
  }
  EXPECT_EQ(scenario::scenario_script(name), script)
      << "the moves the rules choose on this deal differ from " << stored
      << "; when the change is intended, run the bless command of tests/golden/README.md";
}

inline constexpr int kCells = 144;
inline constexpr int kColumns = 12;

struct Swap {
  int a;
  int b;
};

// The swaps of a board that clear something, in the order the search tries them.
using SwapLister = std::vector<Swap> (*)(const play::GameState& state, const play::Shape& shape);

// On large squares: the swaps of a tile with its right or lower neighbour that clear something.
inline std::vector<Swap> clearing_swaps(const play::GameState& state, const play::Shape& shape) {
  std::vector<Swap> swaps;
  for (int cell = 0; cell < kCells; ++cell) {
    if (state.cell(cell) == 0) continue;
    for (int partner : {cell + 1, cell + kColumns}) {
      bool right = partner == cell + 1;
      if ((right && cell % kColumns == kColumns - 1) || partner >= kCells ||
          state.cell(partner) == 0) {
        continue;
      }
      play::GameState trial = state;
      if (!play::swap_tiles(trial, shape, cell, partner).cleared.empty()) {
        swaps.push_back({cell, partner});
      }
    }
  }
  return swaps;
}

// One action of a player: a swap, a reserve tile dropped into a cell, or the compaction button.
struct Action {
  enum class Kind { kSwap, kPlace, kCompact } kind;
  int a = 0;  // swap: the cell; place: the reserve slot
  int b = 0;  // swap: its partner; place: the empty cell
};

// Performs the action on the board by the rules.
inline void perform(play::GameState& state, const play::Shape& shape, const Action& action) {
  switch (action.kind) {
    case Action::Kind::kSwap:
      play::swap_tiles(state, shape, action.a, action.b);
      break;
    case Action::Kind::kPlace:
      play::place_reserve_tile(state, shape, action.a, action.b);
      break;
    case Action::Kind::kCompact:
      play::compact_board(state, shape);
      break;
  }
  state.set_remaining_tiles(static_cast<std::uint16_t>(play::count_tiles(state, shape).total));
}

// Every action that clears something, with the board it leaves: the compaction when it acts,
// each reserve tile dropped where it clears, then each clearing swap.
inline std::vector<std::pair<Action, play::GameState>> clearing_actions(
    const play::GameState& state, const play::Shape& shape, SwapLister list_swaps) {
  std::vector<std::pair<Action, play::GameState>> actions;
  auto add = [&](const Action& action) {
    play::GameState after = state;
    perform(after, shape, action);
    actions.emplace_back(action, std::move(after));
  };
  if (play::compaction_acts(state, shape)) add({Action::Kind::kCompact});
  for (int slot = 0; slot < shape.traits().reserve_slots; ++slot) {
    for (int cell = 0; cell < shape.cell_count(); ++cell) {
      if (state.cell(cell) != 0 || state.reserve(slot) == 0) continue;
      play::GameState trial = state;
      std::optional<play::Placement> placed = play::place_reserve_tile(trial, shape, slot, cell);
      if (placed && !placed->cleared.empty()) add({Action::Kind::kPlace, slot, cell});
    }
  }
  for (const Swap& swap : list_swaps(state, shape)) add({Action::Kind::kSwap, swap.a, swap.b});
  return actions;
}

inline int tiles_left(const play::GameState& state, const play::Shape& shape) {
  return play::count_tiles(state, shape).total;
}

// A beam search: each step keeps the `width` boards that `rank` puts highest (ties in the order
// they were found). The actions that lead to the first board kept for which `wanted` holds, if
// one turns up within `depth` steps.
template <typename Rank, typename Wanted>
std::optional<std::vector<Action>> search(const play::GameState& start, const play::Shape& shape,
                                          SwapLister list_swaps, std::size_t width, int depth,
                                          Rank rank, Wanted wanted) {
  struct Node {
    play::GameState state;
    std::vector<Action> actions;
    long rank;
  };
  std::vector<Node> beam{{start, {}, rank(start)}};
  for (int step = 0; step < depth && !beam.empty(); ++step) {
    std::vector<Node> next;
    for (const Node& node : beam) {
      if (wanted(node.state)) return node.actions;
      for (auto& [action, after] : clearing_actions(node.state, shape, list_swaps)) {
        Node child{std::move(after), node.actions, 0};
        child.actions.push_back(action);
        child.rank = rank(child.state);
        next.push_back(std::move(child));
      }
    }
    std::stable_sort(next.begin(), next.end(),
                     [](const Node& x, const Node& y) { return x.rank > y.rank; });
    if (next.size() > width) next.resize(width);
    beam = std::move(next);
  }
  return std::nullopt;
}

// The script lines of an action: a click on the tile and its partner's side, on the reserve
// slot and then the cell, or on the compaction button.
inline std::string action_clicks(const Action& action, const play::LargeSquares& shape) {
  auto click_at = [](play::Point p) {
    return "click " + std::to_string(p.x + 8) + " " + std::to_string(p.y + 8) + "\n";
  };
  switch (action.kind) {
    case Action::Kind::kSwap:
      return scenario::click_for_swap(action.a, action.b);
    case Action::Kind::kPlace:
      return click_at(shape.reserve_position(action.a)) + click_at(shape.cell_position(action.b));
    case Action::Kind::kCompact:
      break;
  }
  return "click 230 120\n";
}

}  // namespace whole_games
