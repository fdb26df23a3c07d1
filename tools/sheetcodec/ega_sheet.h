// Writes 16-colour sprite sheets: a big-endian count, an index of record offsets, and records of
// four bit planes interleaved per byte column.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sheetcodec/indexed_image.h"

namespace sheetcodec {

// One record; the width is rounded up to whole 16-pixel units (padding with colour 0).
// `plane_mask` selects the planes stored (normally all four).
std::vector<std::uint8_t> encode_ega_record(const IndexedImage& image,
                                            std::uint8_t plane_mask = 0x0F);

// A whole sheet from records in sprite order (sprite 1 first).
std::vector<std::uint8_t> assemble_ega_sheet(const std::vector<std::vector<std::uint8_t>>& records);

}  // namespace sheetcodec
