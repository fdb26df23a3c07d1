// Damaged copies of game-cga's sheets (truncated, bytes flipped, index entries set at random)
// through its sheet check and through every way the game draws. A sheet the check lets pass must
// hold a record for each sprite it names; no draw from any sheet may read or write outside its
// buffers, which the sanitizer build catches. The tests run a short round, bench/ a long one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cga_sheet_fuzz {

using Bytes = std::vector<std::uint8_t>;

struct Tally {
  long accepted = 0;
  long refused = 0;
  std::string fault;  // the first sheet that passed with a record missing ("" when none)
};

// Every ".cmg" file of the folder.
std::vector<Bytes> read_sheets(const std::filesystem::path& folder);

Tally run(const std::vector<Bytes>& sheets, std::uint32_t seed, long rounds);

}  // namespace cga_sheet_fuzz
