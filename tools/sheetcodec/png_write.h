// PNG files of 0x00RRGGBB pictures (screenshots, sheet previews).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sheetcodec {

// False when the file cannot be written.
bool write_png_rgb(const std::string& path, int width, int height,
                   std::span<const std::uint32_t> xrgb);

}  // namespace sheetcodec
