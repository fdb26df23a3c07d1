// Writes the seed corpora of the binary fuzz targets from the harness: records of every shape
// (hand-made and played by the rules) for fuzz_record, and each program's generated sheets, with
// the header fuzz_sheet reads, for fuzz_sheet.
//   fuzz_seeds OUT_DIR ARTWORK_DIR
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "display/cga/game_cga.h"
#include "display/ega/game_ega.h"
#include "harness/saved_records.h"
#include "harness/sheet_fuzz.h"

namespace {

bool write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR ARTWORK_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::filesystem::path records = out / "record";
  const std::filesystem::path sheets = out / "sheet";
  std::filesystem::create_directories(records);
  std::filesystem::create_directories(sheets);
  bool good = true;
  for (const saved_records::Sample& sample : saved_records::sample_records()) {
    good = write(records / (sample.name + ".rec"), sample.state.bytes()) && good;
  }
  int written = 0;
  for (const display::ProgramDescription* program :
       {&display::ega::kGameEga, &display::cga::kGameCga}) {
    const auto bit = static_cast<std::uint8_t>(program->id == display::ProgramId::kCga);
    int way = 0;
    for (const sheet_fuzz::Bytes& sheet : sheet_fuzz::read_sheets(argv[2], *program)) {
      sheet_fuzz::Bytes seed{static_cast<std::uint8_t>(bit | way++ % 5 << 1), 128, 128, 1};
      seed.insert(seed.end(), sheet.begin(), sheet.end());
      good = write(sheets / (std::string(program->name) + "-" + std::to_string(++written)), seed) &&
             good;
    }
  }
  if (written == 0) {
    std::fprintf(stderr, "fuzz_seeds: no sheets in %s\n", argv[2]);
    return 1;
  }
  return good ? 0 : 1;
}
