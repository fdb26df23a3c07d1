// Start-up to the main menu through the headless host: every image file loaded and drawn, the
// menu revealed. The title pictures' hold is virtual time there, so this is the real work alone.
#include <benchmark/benchmark.h>

#include "harness/scenario.h"

namespace {

void BM_StartUpToMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    scenario::Run run = scenario::run_script("bench-startup", "wait 70\n");
    if (run.exit_status != 0) state.SkipWithError("the program failed");
  }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
