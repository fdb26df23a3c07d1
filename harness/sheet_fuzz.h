// Damaged copies of sound sheets (truncated, bytes flipped, index entries and counts set at
// random) through the sheet check and, when it lets one pass, through every drawing of every
// sprite. The sanitizer build of the tests runs a short round of it, bench/ a long one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sheet_fuzz {

using Bytes = std::vector<std::uint8_t>;

struct Tally {
  long accepted = 0;
  long refused = 0;
  long truncations = 0;
  // The first inconsistency seen ("" when none): a sheet that passed the check but has a
  // sprite that cannot be found, or a truncated sheet that passed.
  std::string fault;
};

// Every ".img" file of the folder.
std::vector<Bytes> read_sheets(const std::filesystem::path& folder);

Tally run(const std::vector<Bytes>& sheets, std::uint32_t seed, long rounds);

}  // namespace sheet_fuzz
