// png::write_rgb for builds without libpng.
#include <cstdio>
#include <vector>

#include "png/png_writer.h"
#include "png/stored_png.h"

namespace png {

bool write_rgb(const std::string& path, int width, int height,
               std::span<const std::uint32_t> xrgb) {
  std::vector<std::uint8_t> bytes = encode_stored_rgb(width, height, xrgb);
  if (bytes.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && wrote;
}

}  // namespace png
