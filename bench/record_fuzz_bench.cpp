// The long fuzz of the saved-game check: 100,000 damaged copies of saves of every shape, each
// loaded over a game in progress, and every accepted one played on for 1,000 presses with the
// check passing after each. One iteration; it fails when the fuzz finds a fault. The tests run
// a short setting of the same fuzz.
#include <benchmark/benchmark.h>

#include "harness/saved_records.h"

namespace {

void BM_RecordFuzzEveryAcceptedRecordSoaked(benchmark::State& state) {
  for (auto _ : state) {
    saved_records::FuzzResult result = saved_records::fuzz(100000, 1, 1000, 20240611);
    state.counters["mutants"] = static_cast<double>(result.mutants);
    state.counters["accepted"] = static_cast<double>(result.accepted);
    state.counters["soaked"] = static_cast<double>(result.soaked);
    if (!result.failure.empty()) state.SkipWithError(result.failure.c_str());
  }
}
BENCHMARK(BM_RecordFuzzEveryAcceptedRecordSoaked)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
