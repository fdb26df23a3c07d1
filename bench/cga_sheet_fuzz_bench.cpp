// The long round of damaged game-cga sheets (the tests run a short one): damaged sheets checked
// and drawn per second, failing when the check lets a sheet through without a record it names.
// Run it from a sanitizer build to have every stray read caught.
#include <benchmark/benchmark.h>

#include "harness/cga_sheet_fuzz.h"

namespace {

void BM_DamagedCgaSheets(benchmark::State& state) {
  std::vector<cga_sheet_fuzz::Bytes> sheets = cga_sheet_fuzz::read_sheets(GAME_ARTWORK_DIR);
  std::uint32_t seed = 1;
  for (auto _ : state) {
    cga_sheet_fuzz::Tally tally = cga_sheet_fuzz::run(sheets, seed++, state.range(0));
    if (!tally.fault.empty()) {
      state.SkipWithError(tally.fault.c_str());
      break;
    }
    benchmark::DoNotOptimize(tally.accepted);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DamagedCgaSheets)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
