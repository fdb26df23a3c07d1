// Writing the sheet files and checking each against the buffer the game loads it into.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "tools/artgen/sheet.h"
#include "tools/artgen/targets.h"

namespace artgen {

// Writes the target's file of every sheet into DIR (NAME.img for game-ega; NAME.cmg, logo.cga and
// swap.cga for game-cga), one summary line each on `log`. A file larger than its buffer is named
// on `errors` and removed, so no stale file passes for it; the result is false when any sheet
// failed.
bool write_sheets(const Target& target, const std::vector<Sheet>& sheets,
                  const std::filesystem::path& dir, std::ostream& log, std::ostream& errors);

}  // namespace artgen
