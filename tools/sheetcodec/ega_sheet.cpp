/*
 * Encodes pictures as bit-plane records and hands finished records to assemble_sheet with
 * big-endian words. Each record is appended front to back: the plane mask, the plane count, the
 * width in units, the height, then the pixel bits.
 */
#include "tools/sheetcodec/ega_sheet.h"

#include <bit>

#include "tools/sheetcodec/sheet_assembly.h"

namespace sheetcodec {

std::vector<std::uint8_t> encode_ega_record(const IndexedImage& image, std::uint8_t plane_mask) {
  // A width of 17 gives 2 units, hence 4 bytes per row in each stored plane.
  int units = (image.width + 15) / 16;
  int bytes_per_row = units * 2;
  int planes = std::popcount(static_cast<unsigned>(plane_mask & 0x0F));
  std::vector<std::uint8_t> out;
  out.reserve(6 + static_cast<std::size_t>(image.height) * bytes_per_row * planes);
  out.push_back(plane_mask & 0x0F);
  out.push_back(static_cast<std::uint8_t>(planes));
  out.push_back(static_cast<std::uint8_t>(units >> 8));
  out.push_back(static_cast<std::uint8_t>(units & 0xFF));
  out.push_back(static_cast<std::uint8_t>(image.height >> 8));
  out.push_back(static_cast<std::uint8_t>(image.height & 0xFF));
  for (int y = 0; y < image.height; ++y) {
    for (int column = 0; column < bytes_per_row; ++column) {
      for (int plane = 0; plane < 4; ++plane) {
        // An unselected plane adds no byte at all, which keeps the data in step with the plane
        // count in the header.
        if ((plane_mask & (1 << plane)) == 0) continue;
        std::uint8_t bits = 0;
        for (int i = 0; i < 8; ++i) {
          int x = column * 8 + i;
          std::uint8_t colour = x < image.width ? image.at(x, y) : 0;
          // Colour 5 in the leftmost pixel sets 0x80 in planes 0 and 2 only.
          if (colour & (1 << plane)) bits |= static_cast<std::uint8_t>(0x80 >> i);
        }
        out.push_back(bits);
      }
    }
  }
  return out;
}

std::vector<std::uint8_t> assemble_ega_sheet(
    const std::vector<std::vector<std::uint8_t>>& records) {
  return assemble_sheet(records, WordOrder::kBigEndian);
}

}  // namespace sheetcodec
