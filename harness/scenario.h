// Runs the whole program headless on a script, in-process, and reads back its outputs. The
// scenario tests and the benchmarks share it; the scripts of the scenario table live in
// tests/scenarios/ as NAME.script.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "display/program.h"
#include "play/game_state.h"
#include "play/shape.h"

namespace scenario {

struct Run {
  int exit_status = -1;
  std::filesystem::path folder;  // where the script's outputs were written
  std::string read(const std::string& file) const;
};

// The script may name output files; they are written into a fresh folder of their own. The
// image files come from the build's program folder, or from `artwork` when given; the saved
// games from that fresh folder, or from `save_dir` when given. The program is game-ega unless
// `program` says otherwise.
Run run_script(const std::string& name, const std::string& script,
               const std::filesystem::path& artwork = {},
               const std::filesystem::path& save_dir = {});
Run run_script(display::ProgramId program, const std::string& name, const std::string& script,
               const std::filesystem::path& artwork = {},
               const std::filesystem::path& save_dir = {});

// The program with these arguments after a --data naming the build's image files, run in a
// fresh folder of its own as run_script does.
Run run_program(display::ProgramId program, const std::string& name,
                const std::vector<std::string>& arguments);

// tests/scenarios/NAME.script, and its text.
std::filesystem::path scenario_path(const std::string& name);
std::string scenario_script(const std::string& name);
// run_script of that scenario's text.
Run run_scenario(const std::string& name, const std::filesystem::path& artwork = {});
Run run_scenario(display::ProgramId program, const std::string& name,
                 const std::filesystem::path& artwork = {});

// The description of each program, and its name without "game-" ("ega", "cga") for test names.
const display::ProgramDescription& description(display::ProgramId program);
std::string short_name(display::ProgramId program);

// The build's program folder, where the generated image files are.
std::filesystem::path artwork_folder();

// The integer after "key": in a JSON text (the first occurrence after `after`, if given).
long json_number(const std::string& json, const std::string& key, const std::string& after = "");
std::string json_string(const std::string& json, const std::string& key);

// The game state record a `record FILE` line wrote, if it is whole.
std::optional<play::GameState> read_record(const Run& run, const std::string& file);

// A `click` line inside large-square cell `a` on the triangle that names its neighbour `b`
// (to its right or below it).
std::string click_for_swap(int a, int b);
// A `click` line on a pixel that `shape`'s hit test puts in cell `a` naming neighbour `b`: the
// one nearest the middle of all such pixels, so that it lies well inside the part; empty when
// there is none.
std::string click_for_swap(const play::Shape& shape, int a, int b);

}  // namespace scenario
