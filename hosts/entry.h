// The start of both programs: command line, host, display back-end, game.
#pragma once

#include <functional>
#include <memory>

#include "display/backend.h"
#include "display/program.h"
#include "machine/machine.h"

namespace hosts {

using BackendFactory = std::function<std::unique_ptr<display::Backend>(machine::Machine&)>;

// `program` is what `make_backend` makes: its description, for the command line's help.
int run_program(int argc, const char* const* argv, const display::ProgramDescription& program,
                const BackendFactory& make_backend);

}  // namespace hosts
