// Writes four-colour sprite sheets: a little-endian index of record offsets behind a word that
// holds the count, and records of a 6-byte header (0, H, B), the image rows and, for sprites
// drawn transparent, the mask rows. Each byte holds 4 pixels, the leftmost in bits 7 and 6.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sheetcodec/indexed_image.h"

namespace sheetcodec {

// One record of `image` (colour indices 0..3); B is the width divided by 4, rounded up, the
// missing pixels colour 0. With `mask`, the mask rows follow: each mask pixel holds the two bits
// that keep the screen (3 keeps it, 0 takes the image), padding keeps the screen.
std::vector<std::uint8_t> encode_cga_record(const IndexedImage& image,
                                            const IndexedImage* mask = nullptr);

// A whole sheet from records in sprite order (sprite 1 first); sprites with the same record
// share it.
std::vector<std::uint8_t> assemble_cga_sheet(const std::vector<std::vector<std::uint8_t>>& records);

}  // namespace sheetcodec
