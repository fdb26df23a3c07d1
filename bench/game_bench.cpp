// A whole scripted game of 500 moves through the headless host, on the large-square board, the
// triangle board and the hexagon board: deal, 500 swaps with their animations and sounds, every
// frame drawn.
// Reports moves per CPU second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "harness/scenario.h"
#include "play/hex_tri/hexagons.h"
#include "play/hex_tri/triangles.h"
#include "play/large_squares.h"
#include "play/rules.h"

namespace {

constexpr int kMoves = 500;
const std::string kDeal = "time 09:30:00.00\nwait 80\nclick 70 60\nwait 10\n";
// Where the settings screen's shape choices are clicked.
constexpr int kTrianglesChoiceX = 150;
constexpr int kHexagonsChoiceX = 200;

// The same deal after choosing, on the settings screen, the shape whose choice is at `radio_x`.
std::string deal_after_choosing(int radio_x) {
  return "time 09:30:00.00\nwait 80\nclick 118 60\nwait 10\nclick " + std::to_string(radio_x) +
         " 39\nclick 300 85\nwait 10\nclick 300 80\nwait 10\nclick 70 60\nwait 10\n";
}

struct Game {
  std::string script;
  play::GameState expected;  // the state the rules reach after the moves
};

// The clicks of kMoves swaps that the rules accept on the dealt board, found by playing them:
// each a random pair of neighbours that both hold a tile.
std::optional<Game> scripted_game(const std::string& deal_script, const play::Shape& shape) {
  scenario::Run deal = scenario::run_script("bench-deal", deal_script + "record deal.rec\n");
  std::optional<play::GameState> state = scenario::read_record(deal, "deal.rec");
  if (!state) return std::nullopt;
  std::vector<std::pair<int, int>> pairs;
  for (int cell = 0; cell < shape.cell_count(); ++cell) {
    for (int other : shape.match_neighbours(cell)) {
      if (other > cell) pairs.emplace_back(cell, other);
    }
  }
  std::mt19937 random(5);
  std::string script = deal_script;
  for (int move = 0; move < kMoves; ++move) {
    std::vector<std::pair<int, int>> swaps;
    for (auto [a, b] : pairs) {
      if (state->cell(a) != 0 && state->cell(b) != 0) swaps.emplace_back(a, b);
    }
    if (swaps.empty()) return std::nullopt;
    auto [a, b] = swaps[std::uniform_int_distribution<std::size_t>(0, swaps.size() - 1)(random)];
    play::swap_tiles(*state, shape, a, b);
    script += scenario::click_for_swap(shape, a, b);
  }
  return Game{script + "wait 20\nrecord end.rec\n", *state};
}

void play_five_hundred_moves(benchmark::State& state, const std::string& deal,
                             const play::Shape& shape) {
  std::optional<Game> game = scripted_game(deal, shape);
  if (!game) {
    state.SkipWithError("no game of 500 moves on this deal");
    return;
  }
  const auto cells = static_cast<std::ptrdiff_t>(shape.cell_count());
  for (auto _ : state) {
    scenario::Run run = scenario::run_script("bench-game", game->script);
    if (run.exit_status != 0) state.SkipWithError("the program failed");
    state.PauseTiming();
    std::optional<play::GameState> end = scenario::read_record(run, "end.rec");
    if (!end || !std::equal(end->bytes().begin(), end->bytes().begin() + cells,
                            game->expected.bytes().begin())) {
      state.SkipWithError("the game did not play the 500 moves");
    }
    state.ResumeTiming();
  }
  state.counters["moves_per_cpu_second"] =
      benchmark::Counter(static_cast<double>(kMoves) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_FiveHundredMoveGame(benchmark::State& state) {
  play_five_hundred_moves(state, kDeal, play::LargeSquares());
}
BENCHMARK(BM_FiveHundredMoveGame)->Unit(benchmark::kMillisecond);

void BM_FiveHundredMoveTriangleGame(benchmark::State& state) {
  play_five_hundred_moves(state, deal_after_choosing(kTrianglesChoiceX), play::Triangles());
}
BENCHMARK(BM_FiveHundredMoveTriangleGame)->Unit(benchmark::kMillisecond);

void BM_FiveHundredMoveHexagonGame(benchmark::State& state) {
  play_five_hundred_moves(state, deal_after_choosing(kHexagonsChoiceX), play::Hexagons());
}
BENCHMARK(BM_FiveHundredMoveHexagonGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
