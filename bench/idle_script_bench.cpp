// Virtual time spent waiting, in the headless host: the real program in its main menu through a
// whole day of idle time, and a game whose countdown clock runs for over three minutes. The host's
// cost there is how it lets the waits pass, since the program itself does nothing while it waits.
#include <benchmark/benchmark.h>

#include <string>

#include "harness/scenario.h"

namespace {

// The BIOS day, in ticks.
constexpr const char* kMainMenuForADay = "wait 80\nwait 1573040\n";

// Clock on, six colours, no helps, then 3700 ticks (3:23) of its 3:30 left to count down.
constexpr const char* kClockGameCountingDown =
    "wait 80\nclick 118 60\nwait 10\nclick 232 66\nclick 300 85\nwait 10\nclick 300 80\n"
    "wait 10\nclick 70 60\nwait 10\nwait 3700\n";

void run(benchmark::State& state, const char* name, const std::string& script) {
  for (auto _ : state) {
    scenario::Run run = scenario::run_script(name, script);
    if (run.exit_status != 0) state.SkipWithError("the program failed");
  }
}

void BM_MainMenuIdleForADay(benchmark::State& state) {
  run(state, "bench-idle-day", kMainMenuForADay);
}
BENCHMARK(BM_MainMenuIdleForADay)->Unit(benchmark::kMillisecond);

void BM_StartUpOnly(benchmark::State& state) {
  run(state, "bench-idle-start", "wait 80\n");
}
BENCHMARK(BM_StartUpOnly)->Unit(benchmark::kMillisecond);

void BM_ClockGameCountingDown(benchmark::State& state) {
  run(state, "bench-idle-clock", kClockGameCountingDown);
}
BENCHMARK(BM_ClockGameCountingDown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
