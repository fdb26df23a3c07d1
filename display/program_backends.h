// The maker of every program's drawing back-end, one row per program, for what runs any of the
// programs in one process (the harness, the tests). A program's own entry makes only its own
// back-end, so that it links no other.
#pragma once

#include <array>
#include <memory>
#include <stdexcept>

#include "display/backend.h"
#include "display/cga/cga_display.h"
#include "display/ega/ega_display.h"
#include "display/program.h"
#include "machine/machine.h"

namespace display {

using BackendMaker = std::unique_ptr<Backend> (*)(machine::Machine& machine);

struct ProgramBackend {
  ProgramId program;
  BackendMaker make;
};

template <typename Display>
std::unique_ptr<Backend> make_display(machine::Machine& machine) {
  return std::make_unique<Display>(machine);
}

inline constexpr std::array<ProgramBackend, 2> kProgramBackends{{
    {ProgramId::kEga, &make_display<ega::EgaDisplay>},
    {ProgramId::kCga, &make_display<cga::CgaDisplay>},
}};

// A new back-end drawing for the program with this id on `machine`; every id has a row.
inline std::unique_ptr<Backend> make_backend(ProgramId program, machine::Machine& machine) {
  for (const ProgramBackend& row : kProgramBackends) {
    if (row.program == program) return row.make(machine);
  }
  throw std::invalid_argument("a program id with no back-end");
}

}  // namespace display
