#include "harness/scenario.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "display/program_backends.h"
#include "display/programs.h"
#include "hosts/entry.h"

namespace scenario {

namespace {

// The process works in `folder` while this lives, and goes back where it was afterwards, also
// when the run throws.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

Run fresh_run(const std::string& name) {
  Run run;
  run.folder = std::filesystem::temp_directory_path() /
               ("scenario-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(run.folder);
  std::filesystem::create_directories(run.folder);
  return run;
}

// The program's exit status, run in the run's folder.
int run_in(const Run& run, display::ProgramId program, const std::vector<std::string>& arguments) {
  const display::ProgramDescription& chosen = description(program);
  std::vector<const char*> argv{chosen.name};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  hosts::BackendFactory make_backend = [program](machine::Machine& m) {
    return display::make_backend(program, m);
  };
  const WorkingFolder in_run_folder(run.folder);
  return hosts::run_program(static_cast<int>(argv.size()), argv.data(), chosen, make_backend);
}

}  // namespace

std::string Run::read(const std::string& file) const {
  std::ifstream in(folder / file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path artwork_folder() {
  return GAME_ARTWORK_DIR;
}

std::filesystem::path scenario_path(const std::string& name) {
  return std::filesystem::path(GAME_SCENARIO_DIR) / (name + ".script");
}

std::string scenario_script(const std::string& name) {
  std::filesystem::path path = scenario_path(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no scenario script " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Run run_scenario(const std::string& name, const std::filesystem::path& artwork) {
  return run_scenario(display::ProgramId::kEga, name, artwork);
}

Run run_scenario(display::ProgramId program, const std::string& name,
                 const std::filesystem::path& artwork) {
  return run_script(program, name, scenario_script(name), artwork);
}

const display::ProgramDescription& description(display::ProgramId program) {
  return display::program_description(program);
}

std::string short_name(display::ProgramId program) {
  return std::string(description(program).name).substr(5);
}

Run run_script(const std::string& name, const std::string& script,
               const std::filesystem::path& artwork, const std::filesystem::path& save_dir) {
  return run_script(display::ProgramId::kEga, name, script, artwork, save_dir);
}

Run run_script(display::ProgramId program, const std::string& name, const std::string& script,
               const std::filesystem::path& artwork, const std::filesystem::path& save_dir) {
  Run run = fresh_run(name);
  std::filesystem::path script_file = run.folder / "input.script";
  std::ofstream(script_file, std::ios::binary) << script;
  std::string data = artwork.empty() ? artwork_folder().string() : artwork.string();
  std::string saves = save_dir.empty() ? std::string(".") : save_dir.string();
  run.exit_status = run_in(run, program,
                           {"--script", script_file.string(), "--data", data, "--save-dir", saves,
                            "--sound-log", "sound.log"});
  return run;
}

Run run_program(display::ProgramId program, const std::string& name,
                const std::vector<std::string>& arguments) {
  Run run = fresh_run(name);
  std::vector<std::string> all{"--data", artwork_folder().string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  run.exit_status = run_in(run, program, all);
  return run;
}

long json_number(const std::string& json, const std::string& key, const std::string& after) {
  std::size_t from = after.empty() ? 0 : json.find("\"" + after + "\"");
  if (from == std::string::npos) throw std::runtime_error("no " + after + " in " + json);
  std::size_t at = json.find("\"" + key + "\": ", from);
  if (at == std::string::npos) throw std::runtime_error("no " + key + " in " + json);
  return std::stol(json.substr(at + key.size() + 4));
}

std::string json_string(const std::string& json, const std::string& key) {
  std::size_t at = json.find("\"" + key + "\": \"");
  if (at == std::string::npos) throw std::runtime_error("no " + key + " in " + json);
  std::size_t start = at + key.size() + 5;
  return json.substr(start, json.find('"', start) - start);
}

std::optional<play::GameState> read_record(const Run& run, const std::string& file) {
  std::string bytes = run.read(file);
  if (bytes.size() != play::kRecordSize) return std::nullopt;
  play::GameState state;
  std::copy(bytes.begin(), bytes.end(), state.bytes().begin());
  return state;
}

std::string click_for_swap(int a, int b) {
  int row = a / 12;
  int column = a % 12;
  bool right = b == a + 1;
  int x = 8 + 16 * column + (right ? 12 : 7);
  int y = 4 + 16 * row + (right ? 7 : 12);
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string click_for_swap(const play::Shape& shape, int a, int b) {
  // Every cell's picture lies within 32 pixels right of and below its position.
  constexpr int kReach = 32;
  const play::Point at = shape.cell_position(a);
  std::vector<play::Point> part;
  for (int y = at.y; y < at.y + kReach && y < 200; ++y) {
    for (int x = at.x; x < at.x + kReach && x < 320; ++x) {
      play::PointerHit hit = shape.hit_test(x, y);
      if (hit.kind == play::PointerHit::Kind::kCell && hit.cell == a && hit.partner == b) {
        part.push_back({x, y});
      }
    }
  }
  if (part.empty()) return "";
  double mean_x = 0;
  double mean_y = 0;
  for (const play::Point& p : part) {
    mean_x += p.x;
    mean_y += p.y;
  }
  mean_x /= static_cast<double>(part.size());
  mean_y /= static_cast<double>(part.size());
  auto distance = [&](const play::Point& p) {
    return (p.x - mean_x) * (p.x - mean_x) + (p.y - mean_y) * (p.y - mean_y);
  };
  const play::Point best = *std::min_element(
      part.begin(), part.end(),
      [&](const play::Point& p, const play::Point& q) { return distance(p) < distance(q); });
  return "click " + std::to_string(best.x) + " " + std::to_string(best.y) + "\n";
}

}  // namespace scenario
