// A PNG encoder without a compression library, for builds that have none (the web toolchain):
// the image data goes into deflate's stored blocks, so the file holds the same pixels as one
// from libpng, in more bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace png {

// The PNG file of a 0x00RRGGBB picture as 8-bit RGB; empty when the sizes do not fit the pixels.
std::vector<std::uint8_t> encode_stored_rgb(int width, int height,
                                            std::span<const std::uint32_t> xrgb);

}  // namespace png
