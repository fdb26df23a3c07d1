#include "tools/artgen/output.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace artgen {

bool write_sheets(const Target& target, const std::vector<Sheet>& sheets,
                  const std::filesystem::path& dir, std::ostream& log, std::ostream& errors) {
  bool ok = true;
  for (const Sheet& sheet : sheets) {
    std::vector<std::uint8_t> bytes = target.encode(sheet);
    const std::string name = file_name(target, sheet);
    std::filesystem::path path = dir / name;
    if (bytes.size() > sheet.capacity()) {
      errors << "artgen: " << path.string() << " is " << bytes.size() << " bytes, more than its "
             << sheet.capacity() << "-byte buffer\n";
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      ok = false;
      continue;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      errors << "artgen: cannot write " << path.string() << "\n";
      ok = false;
      continue;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%-10s %3d sprites %6zu of %6zu bytes\n", name.c_str(),
                  sheet.count(), bytes.size(), sheet.capacity());
    log << line;
  }
  return ok;
}

}  // namespace artgen
