#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/program_backends.h"
#include "display/programs.h"
#include "harness/fake_machine.h"

namespace {

// The build's list of programs (cmake/programs.cmake): each name's image-file patterns.
std::map<std::string, std::set<std::string>> build_program_rows() {
  std::ifstream list(std::string(GAME_ARTWORK_DIR) + "/programs.txt");
  std::map<std::string, std::set<std::string>> rows;
  for (std::string line; std::getline(list, line);) {
    std::istringstream fields(line);
    std::string name;
    std::string golden;
    fields >> name >> golden;
    rows[name] = {std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
  }
  return rows;
}

// A program is one row in each table: the C++ descriptions, their back-end makers and the build's
// list must name the same programs, and agree on the files each one loads.
TEST(ProgramTables, EveryProgramHasOneRowInEachAndTheyAgree) {
  const std::map<std::string, std::set<std::string>> rows = build_program_rows();
  ASSERT_EQ(rows.size(), display::kPrograms.size());
  std::set<display::ProgramId> ids;
  for (const display::ProgramDescription* program : display::kPrograms) {
    SCOPED_TRACE(program->name);
    EXPECT_TRUE(ids.insert(program->id).second) << "an id in two rows";
    EXPECT_EQ(&display::program_description(program->id), program);
    auto row = rows.find(program->name);
    ASSERT_NE(row, rows.end()) << "not in the build's list";
    const std::set<std::string> patterns{std::string("*") + program->sheet_extension,
                                         std::string("*") + program->title_extension};
    EXPECT_EQ(row->second, patterns);

    testing_support::FakeMachine machine;
    std::unique_ptr<display::Backend> backend = display::make_backend(program->id, machine);
    EXPECT_EQ(&backend->program(), program) << "its maker draws for another program";
  }
}

}  // namespace
