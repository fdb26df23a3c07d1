// The start of both programs: command line, host, display back-end, game.
#pragma once

#include <functional>
#include <memory>

#include "display/backend.h"
#include "machine/machine.h"

namespace hosts {

using BackendFactory = std::function<std::unique_ptr<display::Backend>(machine::Machine&)>;

int run_program(int argc, const char* const* argv, const BackendFactory& make_backend);

}  // namespace hosts
