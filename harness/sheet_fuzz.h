// Damaged copies of a program's sheets (truncated, bytes flipped, index entries and sprite counts
// set at random) through its back-end's sheet check and through every way the game draws. A sheet
// the check lets pass must hold every sprite it names; no draw from any sheet may read or write
// outside its buffers, which the sanitizer build catches. The tests run a short round, bench/ a
// long one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "display/program.h"

namespace sheet_fuzz {

using Bytes = std::vector<std::uint8_t>;

struct Tally {
  long accepted = 0;
  long refused = 0;
  long truncations = 0;
  // The first inconsistency seen ("" when none): a sheet that passed the check but has a
  // sprite that cannot be found, or, in the 16-colour format, a truncated sheet that passed.
  std::string fault;
};

// Every sheet file of the program (by its sheet extension) in the folder.
std::vector<Bytes> read_sheets(const std::filesystem::path& folder,
                               const display::ProgramDescription& program);

Tally run(const display::ProgramDescription& program, const std::vector<Bytes>& sheets,
          std::uint32_t seed, long rounds);

}  // namespace sheet_fuzz
