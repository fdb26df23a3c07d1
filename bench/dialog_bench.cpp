// Opening the load dialog over a folder of 2,000 saved games, against the same run over an empty
// folder: the save disk's prompt, the listing and the first page. The difference is what the
// listing costs; each run starts the program headless, so both include its start-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/scenario.h"
#include "play/game_state.h"

namespace {

const std::string kOpenTheLoadDialog =
    "wait 90\nclick 198 60\nwait 5\nkey space\nwait 5\nstate dialog.json\n";

std::filesystem::path folder_of_saves(int count) {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("bench-saves-" + std::to_string(count) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::vector<char> record(play::kRecordSize);
  for (int i = 0; i < count; ++i) {
    std::string name = "S" + std::to_string(1000000 + i).substr(1) + ".mem";
    std::ofstream(folder / name, std::ios::binary).write(record.data(), play::kRecordSize);
  }
  return folder;
}

void open_dialog(benchmark::State& state, int saves) {
  std::filesystem::path folder = folder_of_saves(saves);
  for (auto _ : state) {
    scenario::Run run = scenario::run_script("bench-dialog", kOpenTheLoadDialog, {}, folder);
    if (run.exit_status != 0 ||
        scenario::json_number(run.read("dialog.json"), "name_count") != saves) {
      state.SkipWithError("the dialog did not list the folder");
    }
  }
  std::filesystem::remove_all(folder);
}

void BM_OpenTheLoadDialogOverAnEmptyFolder(benchmark::State& state) {
  open_dialog(state, 0);
}
BENCHMARK(BM_OpenTheLoadDialogOverAnEmptyFolder)->Unit(benchmark::kMillisecond);

void BM_OpenTheLoadDialogOver2000Saves(benchmark::State& state) {
  open_dialog(state, 2000);
}
BENCHMARK(BM_OpenTheLoadDialogOver2000Saves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
