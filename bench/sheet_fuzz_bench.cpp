// The long round of damaged sheets of each program (the tests run a short one): damaged sheets
// checked and drawn per second, failing when the check lets an inconsistent sheet through. Run it
// from a sanitizer build to have every stray read caught.
#include <benchmark/benchmark.h>

#include "display/cga/game_cga.h"
#include "display/ega/game_ega.h"
#include "harness/sheet_fuzz.h"

namespace {

void BM_DamagedSheets(benchmark::State& state, const display::ProgramDescription& program) {
  std::vector<sheet_fuzz::Bytes> sheets = sheet_fuzz::read_sheets(GAME_ARTWORK_DIR, program);
  std::uint32_t seed = 1;
  for (auto _ : state) {
    sheet_fuzz::Tally tally = sheet_fuzz::run(program, sheets, seed++, state.range(0));
    if (!tally.fault.empty()) {
      state.SkipWithError(tally.fault.c_str());
      break;
    }
    benchmark::DoNotOptimize(tally.accepted);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_DamagedSheets, ega, display::ega::kGameEga)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_DamagedSheets, cga, display::cga::kGameCga)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
