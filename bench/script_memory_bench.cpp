// The room a long script takes in the headless host: a million clicks (13 MB of text, five
// million commands) parsed, then the whole program run on them in its main menu, with the
// process's peak resident memory at the end. The goal is well under 200 MB.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "harness/scenario.h"
#include "hosts/script/script_parser.h"

namespace {

constexpr int kClicks = 1000000;

// A million clicks on the main menu's empty strip below its buttons, which do nothing.
std::string million_clicks() {
  std::string script = "wait 80\n";
  for (int i = 0; i < kClicks; ++i) {
    script += "click " + std::to_string(10 + i % 300) + " " + std::to_string(190 + i % 8) + "\n";
  }
  return script;
}

// The process's peak resident memory so far, in MB.
double peak_megabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
  }
  return 0;
}

void BM_MillionClickScriptParsed(benchmark::State& state) {
  const std::string script = million_clicks();
  for (auto _ : state) {
    hosts::script::ParseResult parsed = hosts::script::parse_script(script, "million.script");
    if (!parsed.ok()) state.SkipWithError(parsed.error.c_str());
    state.counters["commands"] = static_cast<double>(parsed.script.commands.size());
  }
  state.counters["text_MB"] = static_cast<double>(script.size()) / (1024.0 * 1024.0);
  state.counters["bytes_per_command"] = sizeof(hosts::script::Command);
  state.counters["peak_MB"] = peak_megabytes();
}
BENCHMARK(BM_MillionClickScriptParsed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MillionClickScriptRun(benchmark::State& state) {
  const std::string script = million_clicks();
  for (auto _ : state) {
    scenario::Run run = scenario::run_script("bench-million-clicks", script);
    if (run.exit_status != 0) state.SkipWithError("the program failed");
  }
  state.counters["peak_MB"] = peak_megabytes();
}
BENCHMARK(BM_MillionClickScriptRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
