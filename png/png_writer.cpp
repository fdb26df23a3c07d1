#include "png/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace png {
namespace {

bool write(const std::string& path, int width, int height, std::span<const std::uint32_t> xrgb,
           bool alpha) {
  if (width <= 0 || height <= 0 || xrgb.size() < static_cast<std::size_t>(width) * height) {
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = writer ? png_create_info_struct(writer) : nullptr;
  if (writer == nullptr || info == nullptr) {
    png_destroy_write_struct(&writer, &info);
    std::fclose(file);
    return false;
  }
  int channels = alpha ? 4 : 3;
  std::vector<png_byte> row(static_cast<std::size_t>(width) * channels);
  if (setjmp(png_jmpbuf(writer))) {
    png_destroy_write_struct(&writer, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(writer, file);
  png_set_IHDR(writer, info, width, height, 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = xrgb[static_cast<std::size_t>(y) * width + x];
      png_byte* out = &row[static_cast<std::size_t>(channels) * x];
      out[0] = static_cast<png_byte>(p >> 16);
      out[1] = static_cast<png_byte>(p >> 8);
      out[2] = static_cast<png_byte>(p);
      if (alpha) out[3] = static_cast<png_byte>(p >> 24);
    }
    png_write_row(writer, row.data());
  }
  png_write_end(writer, nullptr);
  png_destroy_write_struct(&writer, &info);
  return std::fclose(file) == 0;
}

}  // namespace

bool write_rgb(const std::string& path, int width, int height,
               std::span<const std::uint32_t> xrgb) {
  return write(path, width, height, xrgb, false);
}

bool write_rgba(const std::string& path, int width, int height,
                std::span<const std::uint32_t> argb) {
  return write(path, width, height, argb, true);
}

}  // namespace png
