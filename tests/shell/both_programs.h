// The scenario tests run against both programs: one table of scripts, two programs.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "display/program.h"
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

inline const auto kBothPrograms =
    ::testing::Values(display::ProgramId::kEga, display::ProgramId::kCga);

inline std::string program_name(const ::testing::TestParamInfo<display::ProgramId>& info) {
  return scenario::short_name(info.param);
}

}  // namespace scenario_test
