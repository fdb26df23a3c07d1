// The encoder without a compression library is read back by libpng: same sizes, same pixels.
#include "png/stored_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

namespace {

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> xrgb;
};

Decoded decode(const std::vector<std::uint8_t>& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) {
    ADD_FAILURE() << "libpng refused the file: " << image.message;
    return {};
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << "libpng could not read the pixels: " << image.message;
    return {};
  }
  Decoded out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    out.xrgb.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  }
  return out;
}

std::vector<std::uint32_t> pattern(int width, int height) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.push_back(static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF) << 16 |
                       static_cast<std::uint32_t>((x ^ y) & 0xFF) << 8 |
                       static_cast<std::uint32_t>((x * y) & 0xFF));
    }
  }
  return pixels;
}

struct SizeCase {
  int width;
  int height;
};

class StoredPngSizes : public ::testing::TestWithParam<SizeCase> {};

// One pixel; one stored block with rows of odd length; a screen, whose 192200 bytes of rows
// take three stored blocks.
INSTANTIATE_TEST_SUITE_P(Pictures, StoredPngSizes,
                         ::testing::Values(SizeCase{1, 1}, SizeCase{7, 3}, SizeCase{320, 200}));

TEST_P(StoredPngSizes, LibpngReadsBackTheSamePixels) {
  SizeCase size = GetParam();
  std::vector<std::uint32_t> pixels = pattern(size.width, size.height);
  Decoded decoded = decode(png::encode_stored_rgb(size.width, size.height, pixels));
  EXPECT_EQ(decoded.width, size.width);
  EXPECT_EQ(decoded.height, size.height);
  EXPECT_EQ(decoded.xrgb, pixels);
}

TEST(StoredPng, TooFewPixelsForTheSizeGiveNoFile) {
  std::vector<std::uint32_t> pixels = pattern(4, 4);
  EXPECT_TRUE(png::encode_stored_rgb(4, 5, pixels).empty());
  EXPECT_TRUE(png::encode_stored_rgb(0, 4, pixels).empty());
}

}  // namespace
