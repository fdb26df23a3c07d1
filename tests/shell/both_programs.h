// The scenario tests run against every program: one table of scripts, every row of the
// programs' table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/program.h"
#include "display/programs.h"
#include "harness/scenario.h"

namespace scenario_test {

class BothPrograms : public ::testing::TestWithParam<display::ProgramId> {
 protected:
  display::ProgramId program() const { return GetParam(); }
  scenario::Run run_scenario(const std::string& name) const {
    return scenario::run_scenario(GetParam(), name);
  }
  scenario::Run run_script(const std::string& name, const std::string& script) const {
    return scenario::run_script(GetParam(), name, script);
  }
};

inline const auto kBothPrograms = ::testing::ValuesIn([] {
  std::vector<display::ProgramId> ids;
  for (const display::ProgramDescription* program : display::kPrograms) ids.push_back(program->id);
  return ids;
}());

inline std::string program_name(const ::testing::TestParamInfo<display::ProgramId>& info) {
  return scenario::short_name(info.param);
}

}  // namespace scenario_test
