// Writing the sheet files and checking each against the buffer the game loads it into.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "tools/artgen/sheet.h"

namespace artgen {

// Writes DIR/NAME.img for every sheet, one summary line each on `log`. A sheet larger than its
// buffer is named on `errors` and its file removed, so no stale file passes for it; the result
// is false when any sheet failed.
bool write_sheets(const std::vector<Sheet>& sheets, const std::filesystem::path& dir,
                  std::ostream& log, std::ostream& errors);

}  // namespace artgen
