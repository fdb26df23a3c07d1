// Damaged copies of a program's sheets (truncated, bytes flipped, index entries and sprite counts
// set at random) through its back-end's sheet check and through every way the game draws. A sheet
// the check lets pass must hold every sprite it names; no draw from any sheet may read or write
// outside its buffers, which the sanitizer build catches. The tests run a short round, bench/ a
// long one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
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

// One sheet at a time through a program's sheet check and its drawing, as `run` does with each
// damaged copy; the coverage-guided fuzz target feeds it its inputs.
class Checker {
 public:
  explicit Checker(const display::ProgramDescription& program);
  ~Checker();

  // The inconsistency the sheet shows ("" when none), after drawing its sprite `drawn` (and the
  // one past its index) in the `way`-th of five ways and at (x, y). A sheet `cut_short` of one
  // the check passed must be refused where the format is read to its last byte.
  std::string check(std::span<const std::uint8_t> sheet, bool cut_short, int drawn, int way, int x,
                    int y);
  // The sprites the sheet names, as its format keeps the count.
  int sprite_count(std::span<const std::uint8_t> sheet) const;
  // Whether the sheet passed the check in the last call.
  bool passed() const { return passed_; }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  bool passed_ = false;
};

}  // namespace sheet_fuzz
