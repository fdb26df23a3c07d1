// A whole scripted game of 500 moves on the large-square board through the headless host: deal,
// 500 swaps with their animations and sounds, every frame drawn. Reports moves per CPU second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "harness/scenario.h"
#include "play/large_squares.h"
#include "play/rules.h"

namespace {

constexpr int kMoves = 500;
const std::string kDeal = "time 09:30:00.00\nwait 80\nclick 70 60\nwait 10\n";

struct Game {
  std::string script;
  play::GameState expected;  // the state the rules reach after the moves
};

// The clicks of kMoves swaps that the rules accept on the dealt board, found by playing them.
std::optional<Game> scripted_game() {
  scenario::Run deal = scenario::run_script("bench-deal", kDeal + "record deal.rec\n");
  std::optional<play::GameState> state = scenario::read_record(deal, "deal.rec");
  if (!state) return std::nullopt;
  play::LargeSquares shape;
  std::mt19937 random(5);
  std::string script = kDeal;
  for (int move = 0; move < kMoves; ++move) {
    std::vector<std::pair<int, int>> swaps;
    for (int cell = 0; cell < 144; ++cell) {
      if (state->cell(cell) == 0) continue;
      if (cell % 12 != 11 && state->cell(cell + 1) != 0) swaps.emplace_back(cell, cell + 1);
      if (cell < 132 && state->cell(cell + 12) != 0) swaps.emplace_back(cell, cell + 12);
    }
    if (swaps.empty()) return std::nullopt;
    auto [a, b] = swaps[std::uniform_int_distribution<std::size_t>(0, swaps.size() - 1)(random)];
    play::swap_tiles(*state, shape, a, b);
    script += scenario::click_for_swap(a, b);
  }
  return Game{script + "wait 20\nrecord end.rec\n", *state};
}

void BM_FiveHundredMoveGame(benchmark::State& state) {
  std::optional<Game> game = scripted_game();
  if (!game) {
    state.SkipWithError("no game of 500 moves on this deal");
    return;
  }
  for (auto _ : state) {
    scenario::Run run = scenario::run_script("bench-game", game->script);
    if (run.exit_status != 0) state.SkipWithError("the program failed");
    state.PauseTiming();
    std::optional<play::GameState> end = scenario::read_record(run, "end.rec");
    if (!end || !std::equal(end->bytes().begin(), end->bytes().begin() + 144,
                            game->expected.bytes().begin())) {
      state.SkipWithError("the game did not play the 500 moves");
    }
    state.ResumeTiming();
  }
  state.counters["moves_per_cpu_second"] =
      benchmark::Counter(static_cast<double>(kMoves) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FiveHundredMoveGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
