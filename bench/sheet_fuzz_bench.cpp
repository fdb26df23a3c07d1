// The long round of damaged sheets (the tests run a short one): damaged sheets checked and
// drawn per second, failing when the check lets an inconsistent sheet through. Run it from a
// sanitizer build to have every stray read caught.
#include <benchmark/benchmark.h>

#include "harness/sheet_fuzz.h"

namespace {

void BM_DamagedSheets(benchmark::State& state) {
  std::vector<sheet_fuzz::Bytes> sheets = sheet_fuzz::read_sheets(GAME_ARTWORK_DIR);
  std::uint32_t seed = 1;
  for (auto _ : state) {
    sheet_fuzz::Tally tally = sheet_fuzz::run(sheets, seed++, state.range(0));
    if (!tally.fault.empty()) {
      state.SkipWithError(tally.fault.c_str());
      break;
    }
    benchmark::DoNotOptimize(tally.accepted);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DamagedSheets)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
