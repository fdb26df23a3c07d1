// The layout both sheet formats share: a word holding the count, an index of one word per sprite
// giving its record's offset, then the records. Only the byte order of the words differs.
#pragma once

#include <cstdint>
#include <vector>

namespace sheetcodec {

enum class WordOrder { kBigEndian, kLittleEndian };

// A whole sheet from records in sprite order (sprite 1 first); sprites with the same record
// share it. Throws std::length_error when an offset does not fit in a word.
std::vector<std::uint8_t> assemble_sheet(const std::vector<std::vector<std::uint8_t>>& records,
                                         WordOrder order);

}  // namespace sheetcodec
