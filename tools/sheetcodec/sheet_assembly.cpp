/*
 * Lays out a sheet in one pass, writing each index entry just before its record is appended, and
 * storing equal records once.
 */
#include "tools/sheetcodec/sheet_assembly.h"

#include <cstddef>
#include <map>
#include <stdexcept>

namespace sheetcodec {

std::vector<std::uint8_t> assemble_sheet(const std::vector<std::vector<std::uint8_t>>& records,
                                         WordOrder order) {
  auto put16 = [&](std::vector<std::uint8_t>& out, std::size_t at, std::size_t value) {
    if (value > 0xFFFF) throw std::length_error("sheet larger than 64 KiB");
    const auto high = static_cast<std::uint8_t>(value >> 8);
    const auto low = static_cast<std::uint8_t>(value & 0xFF);
    out[at] = order == WordOrder::kBigEndian ? high : low;
    out[at + 1] = order == WordOrder::kBigEndian ? low : high;
  };
  const std::size_t count = records.size();
  // The index is reserved up front, so the first record's offset is already final: 8 for three
  // records.
  std::vector<std::uint8_t> out(2 + 2 * count);
  put16(out, 0, count);
  // Where each distinct record went.
  std::map<std::vector<std::uint8_t>, std::size_t> stored;
  for (std::size_t n = 0; n < count; ++n) {
    // For a repeated record the map keeps the earlier offset, so two equal records both get offset
    // 6.
    auto [place, is_new] = stored.try_emplace(records[n], out.size());
    put16(out, 2 + 2 * n, place->second);
    if (is_new) out.insert(out.end(), records[n].begin(), records[n].end());
  }
  return out;
}

}  // namespace sheetcodec
