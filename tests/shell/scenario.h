// Runs the whole program headless on a script, in-process, and reads back its outputs.
#pragma once

#include <filesystem>
#include <string>

namespace scenario {

struct Run {
  int exit_status = -1;
  std::filesystem::path folder;  // where the script's outputs were written
  std::string read(const std::string& file) const;
};

// The script may name output files; they are written into a fresh folder of their own.
Run run_script(const std::string& name, const std::string& script);

// The integer after "key": in a JSON text (the first occurrence after `after`, if given).
long json_number(const std::string& json, const std::string& key, const std::string& after = "");
std::string json_string(const std::string& json, const std::string& key);

}  // namespace scenario
