// PNG files of 0x00RRGGBB pictures: the script host's screenshots, the artwork previews.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace png {

// False when the file cannot be written.
bool write_rgb(const std::string& path, int width, int height, std::span<const std::uint32_t> xrgb);
// The same with each pixel's opacity in its top byte (0xAARRGGBB), for icons.
bool write_rgba(const std::string& path, int width, int height,
                std::span<const std::uint32_t> argb);

}  // namespace png
