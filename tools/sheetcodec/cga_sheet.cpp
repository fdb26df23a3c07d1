/*
 * Packs pictures into records of two bits per pixel and joins finished records into a sheet. A
 * record begins as six zero bytes whose height and row-size words put16 fills in place;
 * append_rows then adds the image and, if given, the mask. The sheet step only picks the byte
 * order and leaves the layout to assemble_sheet.
 */
#include "tools/sheetcodec/cga_sheet.h"

#include <stdexcept>

#include "tools/sheetcodec/sheet_assembly.h"

namespace sheetcodec {
namespace {

// Overwrites two bytes that must already exist, so callers size the buffer first.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::size_t value) {
  if (value > 0xFFFF) throw std::length_error("sheet larger than 64 KiB");
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void append_rows(std::vector<std::uint8_t>& out, const IndexedImage& pixels, int bytes_per_row,
                 std::uint8_t padding) {
  for (int y = 0; y < pixels.height; ++y) {
    for (int column = 0; column < bytes_per_row; ++column) {
      std::uint8_t byte = 0;
      for (int i = 0; i < 4; ++i) {
        int x = column * 4 + i;
        std::uint8_t value = x < pixels.width ? pixels.at(x, y) : padding;
        // The leftmost pixel is shifted by 6 and the fourth by 0, so pixels 1, 2, 3, 0 give 0x6C.
        byte = static_cast<std::uint8_t>(byte | ((value & 3) << (6 - 2 * i)));
      }
      out.push_back(byte);
    }
  }
}

}  // namespace

std::vector<std::uint8_t> encode_cga_record(const IndexedImage& image, const IndexedImage* mask) {
  if (mask != nullptr && (mask->width != image.width || mask->height != image.height)) {
    throw std::invalid_argument("a mask must have the size of its image");
  }
  const int bytes_per_row = (image.width + 3) / 4;
  std::vector<std::uint8_t> out(6, 0);
  put16(out, 2, static_cast<std::size_t>(image.height));
  put16(out, 4, static_cast<std::size_t>(bytes_per_row));
  append_rows(out, image, bytes_per_row, 0);
  if (mask != nullptr) append_rows(out, *mask, bytes_per_row, 3);
  return out;
}

std::vector<std::uint8_t> assemble_cga_sheet(
    const std::vector<std::vector<std::uint8_t>>& records) {
  return assemble_sheet(records, WordOrder::kLittleEndian);
}

}  // namespace sheetcodec
