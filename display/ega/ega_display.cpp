#include "display/ega/ega_display.h"

#include <algorithm>
#include <bit>
#include <cstring>

// SSE2 is the baseline of x86-64. Elsewhere, and in the tests of that path, rows are drawn with
// 64-bit arithmetic.
#if defined(__SSE2__) && !defined(GAME_PLAIN_DRAWING)
#define GAME_SSE2_DRAWING
#include <emmintrin.h>
#endif

#include "display/draw.h"
#include "display/ega/game_ega.h"
#include "display/ega/sprite_record.h"

namespace display::ega {
namespace {

// A palette value as a 200-line monitor shows it: bits 0..2 blue, green, red at two thirds, bit 4
// adds one third to all three; dark yellow is shown as brown. The video BIOS loads the colour
// registers of 200-line modes with the same colours.
constexpr Rgb6 rgbi_colour(std::uint8_t value) {
  std::uint8_t intensity = (value & 0x10) ? 21 : 0;
  auto component = [&](std::uint8_t bit) {
    return static_cast<std::uint8_t>(((value & bit) ? 42 : 0) + intensity);
  };
  Rgb6 c{component(0x04), component(0x02), component(0x01)};
  if ((value & 0x17) == 0x06) c.g = 21;
  return c;
}

// A screen word holds one screen byte offset of every plane, plane p in bits 8p .. 8p + 7 (see
// video_memory_); a record column of four planes is laid out the same way, so rows are drawn a
// word per byte column, four words at a time with SSE2 and two at a time with 64-bit arithmetic
// elsewhere.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

std::uint32_t load_word(const std::uint8_t* at) {
  std::uint32_t v = 0;
  if constexpr (kLittleEndian) {
    std::memcpy(&v, at, sizeof v);
  } else {
    for (int i = 3; i >= 0; --i) v = (v << 8) | at[i];
  }
  return v;
}

void store_word(std::uint8_t* at, std::uint32_t v) {
  if constexpr (kLittleEndian) {
    std::memcpy(at, &v, sizeof v);
  } else {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
}

constexpr std::uint32_t reverse_bits_of_each_byte(std::uint32_t v) {
  v = ((v >> 1) & 0x55555555) | ((v & 0x55555555) << 1);
  v = ((v >> 2) & 0x33333333) | ((v & 0x33333333) << 2);
  return ((v >> 4) & 0x0F0F0F0F) | ((v & 0x0F0F0F0F) << 4);
}

// Where each stored plane's byte goes in a word (8 x its plane), and the bits of the stored planes
// in a word, for each plane mask.
struct PlaneLanes {
  std::array<int, kPlaneCount> shifts{};
  std::uint32_t stored = 0;
};

constexpr std::array<PlaneLanes, 16> make_plane_lanes() {
  std::array<PlaneLanes, 16> table{};
  for (std::size_t mask = 0; mask < table.size(); ++mask) {
    for (std::size_t p = 0, q = 0; p < kPlaneCount; ++p) {
      if (mask & (1u << p)) {
        table[mask].shifts[q++] = static_cast<int>(8 * p);
        table[mask].stored |= std::uint32_t{0xFF} << (8 * p);
      }
    }
  }
  return table;
}

constexpr std::array<PlaneLanes, 16> kPlaneLanes = make_plane_lanes();

// The longest row a blit keeps: the screen's 40 byte columns and a partial one.
constexpr int kMaxKeptColumns = kBytesPerScreenRow + 1;

// What every row of a blit shares.
struct RowShape {
  int columns = 0;  // kept record columns, n
  int shift = 0;    // s = x mod 8
  // Destination bytes first .. last are written: byte j takes the last s bits of column j - 1 and
  // the first 8 - s of column j, the columns outside 0 .. n - 1 being empty. Byte n exists only
  // when s is not 0, and a clipped edge leaves its partial byte out.
  int first = 0;
  int last = 0;
  std::uint32_t stored_lanes = 0;  // the bits of the stored planes: absent planes are never written
};

// Record columns of `plane_count` bytes as words in screen order; mirrored, the columns come last
// to first with the bits of each byte reversed.
void fill_word_row(const std::uint8_t* row, int n, int plane_count,
                   const std::array<int, kPlaneCount>& lane_shifts, bool mirrored,
                   std::uint8_t* words) {
  for (int j = 0; j < n; ++j) {
    const std::uint8_t* column = row + plane_count * (mirrored ? n - 1 - j : j);
    std::uint32_t word = 0;
    for (int q = 0; q < plane_count; ++q) {
      word |= std::uint32_t{column[q]} << lane_shifts[static_cast<std::size_t>(q)];
    }
    store_word(words + 4 * j, mirrored ? reverse_bits_of_each_byte(word) : word);
  }
}

#if defined(GAME_SSE2_DRAWING)

// Four plane bytes of 0xFF for each of four words.
constexpr std::array<std::uint32_t, 4> kAllOnes{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};

// Columns 0 .. kCount - 1 of a word row, the other lanes zero.
template <int kCount>
__m128i load_columns(const std::uint8_t* at) {
  if constexpr (kCount == 4) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  } else if constexpr (kCount == 3) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                              _mm_cvtsi32_si128(static_cast<int>(load_word(at + 8))));
  } else if constexpr (kCount == 2) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
  } else if constexpr (kCount == 1) {
    return _mm_cvtsi32_si128(static_cast<int>(load_word(at)));
  } else {
    return _mm_setzero_si128();
  }
}

template <int kCount>
void store_columns(std::uint8_t* at, __m128i v) {
  if constexpr (kCount == 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v);
  } else if constexpr (kCount >= 2) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), v);
    if constexpr (kCount == 3) {
      store_word(at + 8, static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(v, v))));
    }
  } else {
    store_word(at, static_cast<std::uint32_t>(_mm_cvtsi128_si32(v)));
  }
}

// Words 0 .. kCount - 1 in the opposite order.
template <int kCount>
__m128i reverse_columns(__m128i v) {
  if constexpr (kCount == 4) {
    return _mm_shuffle_epi32(v, 0x1B);
  } else if constexpr (kCount == 3) {
    return _mm_shuffle_epi32(v, 0xC6);
  } else if constexpr (kCount == 2) {
    return _mm_shuffle_epi32(v, 0xE1);
  } else {
    return v;
  }
}

// Two rows of kCount columns (up to 2) in the two halves, the other lanes zero; and back.
template <int kCount>
__m128i load_pair(const std::uint8_t* first, const std::uint8_t* second) {
  if constexpr (kCount == 2) {
    return _mm_castps_si128(
        _mm_loadh_pi(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first))),
                     reinterpret_cast<const __m64*>(second)));
  } else if constexpr (kCount == 1) {
    return _mm_unpacklo_epi64(load_columns<1>(first), load_columns<1>(second));
  } else {
    return _mm_setzero_si128();
  }
}

template <int kCount>
void store_pair(std::uint8_t* first, std::uint8_t* second, __m128i v) {
  if constexpr (kCount == 2) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(first), v);
    _mm_storeh_pi(reinterpret_cast<__m64*>(second), _mm_castsi128_ps(v));
  } else {
    store_columns<1>(first, v);
    store_columns<1>(second, _mm_srli_si128(v, 8));
  }
}

// In each half, words 0 .. kCount - 1 (up to 2) in the opposite order.
template <int kCount>
__m128i reverse_pairs(__m128i v) {
  if constexpr (kCount == 2) {
    return _mm_shuffle_epi32(v, 0xB1);
  } else {
    return v;
  }
}

// For each word: the bits set in any of its four plane bytes, in all four. A transparent draw
// writes these bits only, as the bit mask of the adapter did with the colour-0 test.
__m128i covered_bits(__m128i v) {
  v = _mm_or_si128(v, _mm_or_si128(_mm_srli_epi16(v, 8), _mm_slli_epi16(v, 8)));
  return _mm_or_si128(v, _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xB1), 0xB1));
}

__m128i reverse_bits_of_each_byte(__m128i v) {
  const __m128i ones = _mm_set1_epi8(0x55);
  const __m128i pairs = _mm_set1_epi8(0x33);
  const __m128i nibbles = _mm_set1_epi8(0x0F);
  v = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(v, 1), ones),
                   _mm_slli_epi16(_mm_and_si128(v, ones), 1));
  v = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(v, 2), pairs),
                   _mm_slli_epi16(_mm_and_si128(v, pairs), 2));
  return _mm_or_si128(_mm_and_si128(_mm_srli_epi16(v, 4), nibbles),
                      _mm_slli_epi16(_mm_and_si128(v, nibbles), 4));
}

// Destination bytes j .. j + kCount - 1 of every row, from the kSources columns at j of each word
// row (kCount or, for the byte past the last column, one fewer). The screen is written as in
// write mode 0: the bit mask takes the unmasked bits from the latches (the screen as read), so
// each byte keeps what the mask leaves out. Mirrored, column j is the record's n - 1 - j with
// the bits of each byte reversed.
template <bool kOpaque, bool kShifted, bool kMirrored, bool kAllPlanes, int kCount, int kSources>
void draw_chunk(const std::uint8_t* words, std::size_t stride, int rows, const RowShape& shape,
                int j, std::uint8_t* screen, int destination) {
  const int n = shape.columns;
  const int s = shape.shift;
  const __m128i stored =
      kAllPlanes ? _mm_set1_epi32(-1) : _mm_set1_epi32(static_cast<int>(shape.stored_lanes));
  const __m128i own = _mm_set1_epi8(static_cast<char>(0xFF >> s));
  const __m128i shift = _mm_cvtsi32_si128(s);
  const __m128i back_shift = _mm_cvtsi32_si128(8 - s);
  const bool has_before = kShifted && j > 0;
  const std::uint8_t* source = words + 4 * (kMirrored ? n - j - kSources : j);
  const std::uint8_t* before_source = has_before ? words + 4 * (kMirrored ? n - j : j - 1) : words;
  // The bits of each destination byte that lie inside the sprite, for opaque draws.
  __m128i inside = stored;
  if constexpr (kShifted) {
    const __m128i whole = load_columns<kSources>(reinterpret_cast<const std::uint8_t*>(&kAllOnes));
    const __m128i whole_before = has_before ? _mm_cvtsi32_si128(-1) : _mm_setzero_si128();
    const __m128i whole_previous = _mm_or_si128(_mm_slli_si128(whole, 4), whole_before);
    inside = _mm_and_si128(
        inside, _mm_or_si128(_mm_and_si128(whole, own),
                             _mm_andnot_si128(own, _mm_sll_epi32(whole_previous, back_shift))));
  }
  auto before_of = [&](__m128i column) {
    return kMirrored ? reverse_bits_of_each_byte(column) : column;
  };
  // `bits` holds the chunk's columns of one row, or of two rows, one in each half (`previous` is
  // then each half moved up a word): the row's bytes from them and from the column before.
  auto shifted = [&](__m128i bits, __m128i previous) {
    return _mm_or_si128(_mm_and_si128(_mm_srl_epi32(bits, shift), own),
                        _mm_andnot_si128(own, _mm_sll_epi32(previous, back_shift)));
  };
  auto mask_of = [&](__m128i bits, __m128i opaque_mask) {
    if constexpr (kOpaque) return opaque_mask;
    const __m128i covered = covered_bits(bits);
    return kAllPlanes ? covered : _mm_and_si128(covered, stored);
  };
  auto draw_row = [&](__m128i bits, const std::uint8_t* before_at, int offset) {
    if constexpr (kShifted) {
      const __m128i before =
          has_before ? before_of(load_columns<1>(before_at)) : _mm_setzero_si128();
      bits = shifted(bits, _mm_or_si128(_mm_slli_si128(bits, 4), before));
    }
    std::uint8_t* at = screen + 4 * offset;
    store_columns<kCount>(
        at, _mm_or_si128(_mm_andnot_si128(mask_of(bits, inside), load_columns<kCount>(at)), bits));
  };

  int r = 0;
  if constexpr (kSources <= 2 && kCount <= 3) {
    // A row's columns fit half a register: two rows at a time, their first two bytes in `bits`
    // and a third (the last bits of column j + 1) in `spill`.
    constexpr int kLeading = kCount < 2 ? kCount : 2;
    const __m128i inside_leading = _mm_unpacklo_epi64(inside, inside);
    const __m128i inside_spill = _mm_shuffle_epi32(inside, 0xAA);
    for (; r + 1 < rows; r += 2, source += 2 * stride, before_source += 2 * stride) {
      __m128i bits = load_pair<kSources>(source, source + stride);
      if constexpr (kMirrored) bits = reverse_bits_of_each_byte(reverse_pairs<kSources>(bits));
      __m128i spill = _mm_setzero_si128();
      if constexpr (kShifted) {
        const __m128i before = has_before
                                   ? before_of(load_pair<1>(before_source, before_source + stride))
                                   : _mm_setzero_si128();
        if constexpr (kCount == 3) {
          spill = _mm_andnot_si128(own, _mm_sll_epi32(_mm_srli_epi64(bits, 32), back_shift));
        }
        bits = shifted(bits, _mm_or_si128(_mm_slli_epi64(bits, 32), before));
      }
      std::uint8_t* first = screen + 4 * (destination + j);
      std::uint8_t* second = first + 4 * kBytesPerScreenRow;
      store_pair<kLeading>(first, second,
                           _mm_or_si128(_mm_andnot_si128(mask_of(bits, inside_leading),
                                                         load_pair<kLeading>(first, second)),
                                        bits));
      if constexpr (kCount == 3) {
        store_pair<1>(first + 8, second + 8,
                      _mm_or_si128(_mm_andnot_si128(mask_of(spill, inside_spill),
                                                    load_pair<1>(first + 8, second + 8)),
                                   spill));
      }
      destination += 2 * kBytesPerScreenRow;
    }
  }
  for (; r < rows; ++r, source += stride, before_source += stride) {
    __m128i bits = load_columns<kSources>(source);
    if constexpr (kMirrored) bits = reverse_bits_of_each_byte(reverse_columns<kSources>(bits));
    draw_row(bits, before_source, destination + j);
    destination += kBytesPerScreenRow;
  }
}

template <bool kOpaque, bool kShifted, bool kMirrored, bool kAllPlanes, int kCount>
void draw_chunk_of(bool short_source, const std::uint8_t* words, std::size_t stride, int rows,
                   const RowShape& shape, int j, std::uint8_t* screen, int destination) {
  if constexpr (kShifted) {
    if (short_source) {
      draw_chunk<kOpaque, kShifted, kMirrored, kAllPlanes, kCount, kCount - 1>(
          words, stride, rows, shape, j, screen, destination);
      return;
    }
  }
  draw_chunk<kOpaque, kShifted, kMirrored, kAllPlanes, kCount, kCount>(words, stride, rows, shape,
                                                                       j, screen, destination);
}

// Destination bytes first..last in chunks of up to four, each chunk drawn down all the rows.
template <bool kOpaque, bool kShifted, bool kMirrored, bool kAllPlanes>
void draw_chunks(const std::uint8_t* words, std::size_t stride, int rows, const RowShape& shape,
                 std::uint8_t* screen, int destination) {
  for (int j = shape.first; j <= shape.last;) {
    const int count = std::min(4, shape.last - j + 1);
    const bool short_source = shape.columns - j < count;
    switch (count) {
      case 4:
        draw_chunk_of<kOpaque, kShifted, kMirrored, kAllPlanes, 4>(
            short_source, words, stride, rows, shape, j, screen, destination);
        break;
      case 3:
        draw_chunk_of<kOpaque, kShifted, kMirrored, kAllPlanes, 3>(
            short_source, words, stride, rows, shape, j, screen, destination);
        break;
      case 2:
        draw_chunk_of<kOpaque, kShifted, kMirrored, kAllPlanes, 2>(
            short_source, words, stride, rows, shape, j, screen, destination);
        break;
      default:
        draw_chunk_of<kOpaque, kShifted, kMirrored, kAllPlanes, 1>(
            short_source, words, stride, rows, shape, j, screen, destination);
        break;
    }
    j += count;
  }
}

#else

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

std::uint64_t load_words(const std::uint8_t* at) {
  return load_word(at) | (std::uint64_t{load_word(at + 4)} << 32);
}

// For each 32-bit half: the bits set in any of its four plane bytes, in all four. A transparent
// draw writes these bits only, as the bit mask of the adapter did with the colour-0 test.
constexpr std::uint64_t covered_bits(std::uint64_t v) {
  v |= v >> 16;
  v |= v >> 8;
  return (v & 0x000000FF000000FF) * 0x01010101;
}

// One row of n words (`words`, as record bytes) at screen offset `destination`. The screen is
// written as in write mode 0: the bit mask takes the unmasked bits from the latches (the screen
// as read), so each byte keeps what the mask leaves out.
template <bool kOpaque, bool kShifted>
void draw_word_row(const std::uint8_t* words, const RowShape& shape, std::uint32_t* screen,
                   int destination) {
  const int n = shape.columns;
  const int s = shape.shift;
  const std::uint64_t stored = shape.stored_lanes * std::uint64_t{0x100000001};
  const std::uint64_t own = (0xFFu >> s) * kEveryByte;
  // The bits of destination byte j that lie inside the sprite, for opaque draws.
  auto inside = [&](int j) -> std::uint64_t {
    std::uint64_t m = 0xFFFFFFFF;
    if (kShifted && j == 0) m &= own;
    if (kShifted && j == n) m &= ~own;
    return m & stored;
  };
  std::uint64_t before = kShifted && shape.first > 0 ? load_word(words) : 0;  // column j - 1
  int j = shape.first;
  for (; j + 1 <= shape.last; j += 2) {
    const std::uint64_t current = j + 1 < n ? load_words(words + 4 * j) : load_word(words + 4 * j);
    std::uint64_t bits = current;
    if constexpr (kShifted) {
      const std::uint64_t previous = (current << 32) | before;
      bits = ((current >> s) & own) | ((previous << (8 - s)) & ~own);
      before = current >> 32;
    }
    const std::uint64_t mask =
        kOpaque ? inside(j) | (inside(j + 1) << 32) : covered_bits(bits) & stored;
    std::uint32_t* at = screen + destination + j;
    const std::uint64_t painted = ((at[0] | (std::uint64_t{at[1]} << 32)) & ~mask) | bits;
    at[0] = static_cast<std::uint32_t>(painted);
    at[1] = static_cast<std::uint32_t>(painted >> 32);
  }
  if (j == shape.last) {
    const std::uint64_t current = j < n ? load_word(words + 4 * j) : 0;
    std::uint64_t bits = current;
    if constexpr (kShifted)
      bits = (((current >> s) & own) | ((before << (8 - s)) & ~own)) & 0xFFFFFFFF;
    const std::uint64_t mask = kOpaque ? inside(j) : covered_bits(bits) & stored;
    std::uint32_t& at = screen[destination + j];
    at = static_cast<std::uint32_t>((at & ~mask) | bits);
  }
}

#endif

// Everything a blit decides before its pixel loops.
struct BlitPlan {
  const std::uint8_t* source = nullptr;  // first visible record row, first kept byte column
  std::size_t source_stride = 0;         // bytes per record row
  int plane_count = 0;
  const std::array<int, kPlaneCount>* lane_shifts = nullptr;
  int rows = 0;
  // Screen offset of the row's first destination byte; one less than a row start when that byte
  // is a left partial byte that the left clip removes.
  int destination = 0;
  RowShape shape;
  bool mirrored = false;
  bool opaque = false;  // colour 0 is drawn too
};

// A four-plane, byte-aligned opaque draw copies its rows.
void copy_rows(const BlitPlan& plan, std::uint32_t* memory) {
  const auto bytes = static_cast<std::size_t>(plan.shape.columns) * kPlaneCount;
  std::uint32_t* destination = memory + plan.destination;
  if (bytes == plan.source_stride && plan.shape.columns == kBytesPerScreenRow) {
    std::memcpy(destination, plan.source, bytes * static_cast<std::size_t>(plan.rows));
    return;
  }
  const std::uint8_t* row = plan.source;
  for (int r = 0; r < plan.rows; ++r, row += plan.source_stride) {
    std::memcpy(destination, row, bytes);
    destination += kBytesPerScreenRow;
  }
}

#if defined(GAME_SSE2_DRAWING)

using DrawRows = void (*)(const BlitPlan& plan, std::uint32_t* memory);

// Four-plane records are drawn straight from the record.
template <bool kOpaque, bool kShifted, bool kMirrored>
void draw_four_planes(const BlitPlan& plan, std::uint32_t* memory) {
  draw_chunks<kOpaque, kShifted, kMirrored, true>(
      plan.source, plan.source_stride, plan.rows, plan.shape,
      reinterpret_cast<std::uint8_t*>(memory), plan.destination);
}

// With fewer planes each row is first made into words, mirrored as it is made.
template <bool kOpaque, bool kShifted>
void draw_fewer_planes(const BlitPlan& plan, std::uint32_t* memory) {
  auto* screen = reinterpret_cast<std::uint8_t*>(memory);
  std::array<std::uint8_t, 4 * kMaxKeptColumns> words;
  const std::uint8_t* row = plan.source;
  int destination = plan.destination;
  for (int r = 0; r < plan.rows; ++r, row += plan.source_stride) {
    fill_word_row(row, plan.shape.columns, plan.plane_count, *plan.lane_shifts, plan.mirrored,
                  words.data());
    draw_chunks<kOpaque, kShifted, false, false>(words.data(), 0, 1, plan.shape, screen,
                                                 destination);
    destination += kBytesPerScreenRow;
  }
}

// Indexed by opaque x 4 + shifted x 2 + mirrored. One indirect call chooses the whole draw, so
// that a small sprite pays for no chain of tests and nested calls. SSE2 machines are
// little-endian, so an aligned opaque draw is always the copy.
constexpr std::array<DrawRows, 8> kFourPlaneDraws{draw_four_planes<false, false, false>,
                                                  draw_four_planes<false, false, true>,
                                                  draw_four_planes<false, true, false>,
                                                  draw_four_planes<false, true, true>,
                                                  copy_rows,
                                                  draw_four_planes<true, false, true>,
                                                  draw_four_planes<true, true, false>,
                                                  draw_four_planes<true, true, true>};

// Indexed by opaque x 2 + shifted.
constexpr std::array<DrawRows, 4> kFewerPlaneDraws{
    draw_fewer_planes<false, false>, draw_fewer_planes<false, true>, draw_fewer_planes<true, false>,
    draw_fewer_planes<true, true>};

void draw(const BlitPlan& plan, std::uint32_t* memory) {
  const std::size_t shifted = plan.shape.shift != 0 ? 1 : 0;
  const std::size_t opaque = plan.opaque ? 1 : 0;
  if (plan.plane_count == kPlaneCount) {
    kFourPlaneDraws[4 * opaque + 2 * shifted + (plan.mirrored ? 1 : 0)](plan, memory);
  } else {
    kFewerPlaneDraws[2 * opaque + shifted](plan, memory);
  }
}

#else

// Four-plane rows are drawn straight from the record; mirrored or fewer planes, each row is first
// made into words.
template <bool kOpaque, bool kShifted>
void draw_rows(const BlitPlan& plan, std::uint32_t* memory) {
  const RowShape shape = plan.shape;
  const bool direct = plan.plane_count == kPlaneCount && !plan.mirrored;
  std::array<std::uint8_t, 4 * kMaxKeptColumns> words;
  const std::uint8_t* row = plan.source;
  int destination = plan.destination;
  for (int r = 0; r < plan.rows; ++r, row += plan.source_stride) {
    if (!direct) {
      fill_word_row(row, shape.columns, plan.plane_count, *plan.lane_shifts, plan.mirrored,
                    words.data());
    }
    draw_word_row<kOpaque, kShifted>(direct ? row : words.data(), shape, memory, destination);
    destination += kBytesPerScreenRow;
  }
}

void draw(const BlitPlan& plan, std::uint32_t* memory) {
  const bool shifted = plan.shape.shift != 0;
  if (plan.opaque) {
    if (!shifted && !plan.mirrored && plan.plane_count == kPlaneCount && kLittleEndian) {
      copy_rows(plan, memory);
    } else {
      shifted ? draw_rows<true, true>(plan, memory) : draw_rows<true, false>(plan, memory);
    }
  } else {
    shifted ? draw_rows<false, true>(plan, memory) : draw_rows<false, false>(plan, memory);
  }
}

#endif

}  // namespace

EgaDisplay::EgaDisplay(machine::Machine& machine) : machine_(machine) {}

const ProgramDescription& EgaDisplay::program() const {
  return kGameEga;
}

void EgaDisplay::video_init(char first_argument_character) {
  vga_colours_ = first_argument_character != 'E';
  set_up_mode_and_registers();
}

void EgaDisplay::video_reset() {
  set_up_mode_and_registers();
}

void EgaDisplay::set_up_mode_and_registers() {
  machine_.set_video_mode(kGameEga.video_mode);
  // The mode set clears video memory and reloads the mode's default colours.
  video_memory_.fill(0);
  overscan_register_ = 0;
  for (std::size_t i = 0; i < colour_registers_.size(); ++i) {
    colour_registers_[i] = rgbi_colour(static_cast<std::uint8_t>(i));
  }
  // Paging in 16 blocks of 16 colour registers: palette value i then selects colour register i.
  if (vga_colours_) colour_paging_used_ = true;
  for (int i = 15; i >= 0; --i) {
    palette_registers_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  }
  ++generation_;
}

void EgaDisplay::blit(const BlitRequest& request) {
  if (request.sheet == nullptr) return;
  std::optional<SpriteRecord> record = find_sprite(request.sheet->contents(), request.sprite);
  if (!record) return;

  // Requests without clip bits are held to the screen all the same, so that a sprite reaching
  // past an edge never writes outside the planes or wraps into the next row.
  int top = 0;
  int bottom = machine::kScreenHeight;
  if (request.clip & kClipRows) {
    top = std::max<int>(top, request.clip_top);
    bottom = std::min<int>(bottom, request.clip_bottom);
  }
  int left = 0;
  int right = machine::kScreenWidth;
  if (request.clip & kClipColumns) {
    left = std::min(right, request.clip_left * 16);
    right = std::min(right, request.clip_right * 16);
  }

  const int x = request.x;
  const int y = request.y;
  const int first_row = std::max(y, top);
  const int end_row = std::min(y + record->height, bottom);
  if (first_row >= end_row) return;
  const int width_bytes = record->bytes_per_plane_row();
  const int width = 8 * width_bytes;
  if (left >= right || x >= right || x + width <= left) return;

  BlitPlan plan;
  RowShape& shape = plan.shape;
  int dropped_left = 0;
  int dropped_right = 0;
  bool left_clipped = false;
  bool right_clipped = false;
  if (x + width > right) {
    dropped_right = (x + width - right) / 8;
    right_clipped = true;
  }
  if (x < left) {
    dropped_left = (left - x) / 8;
    left_clipped = true;
  }
  shape.shift = x & 7;
  const int kept_x = x + 8 * dropped_left;
  // Exact: kept_x - shift is a multiple of 8, and -8 only for a left partial byte that is skipped.
  const int first_byte = (kept_x - shape.shift) / 8;
  shape.columns = width_bytes - dropped_left - dropped_right;
  shape.first = shape.shift != 0 && left_clipped ? 1 : 0;
  shape.last = shape.shift != 0 && !right_clipped ? shape.columns : shape.columns - 1;
  const int first_column = request.mirrored ? dropped_right : dropped_left;

  plan.plane_count = record->plane_count;
  plan.source_stride = record->bytes_per_row();
  plan.source =
      record->pixels.data() + static_cast<std::size_t>(first_row - y) * plan.source_stride +
      static_cast<std::size_t>(first_column) * static_cast<std::size_t>(record->plane_count);
  plan.lane_shifts = &kPlaneLanes[record->plane_mask].shifts;
  shape.stored_lanes = kPlaneLanes[record->plane_mask].stored;
  plan.rows = end_row - first_row;
  plan.destination = first_row * kBytesPerScreenRow + first_byte;
  plan.opaque = request.transparent == 0;
  plan.mirrored = request.mirrored != 0;

  ++generation_;
  draw(plan, video_memory_.data());
}

void EgaDisplay::flood(std::uint8_t colour) {
  // Every bit of the colour's planes set: the same lanes as a record storing those planes.
  video_memory_.fill(kPlaneLanes[colour & 0x0F].stored);
  ++generation_;
}

void EgaDisplay::clear_screen() {
  flood(0);
}

void EgaDisplay::fill_screen() {
  flood(13);
}

void EgaDisplay::set_palette(ColourSet set) {
  const auto k = static_cast<std::size_t>(set);
  if (k >= kVgaSets.size()) return;
  if (vga_colours_) {
    colour_registers_ = kVgaSets[k];
  } else {
    std::copy_n(kEgaSets[k].begin(), palette_registers_.size(), palette_registers_.begin());
    overscan_register_ = kEgaSets[k].back();
  }
  ++generation_;
}

void EgaDisplay::black_out() {
  if (vga_colours_) {
    colour_registers_.fill(Rgb6{0, 0, 0});
  } else {
    palette_registers_.fill(0);
    overscan_register_ = 0;
  }
  ++generation_;
}

// Bytes of an area that would lie past the visible page read as 0 and are not written back.
void EgaDisplay::save_under_pointer(std::uint16_t pointer_offset) {
  pointer_offset_ = pointer_offset;
  std::uint8_t* saved = pointer_save_area_.data();
  for (int row = 0; row < 12; ++row) {
    for (int byte = 0; byte < 2; ++byte, saved += kPlaneCount) {
      const int offset = pointer_offset + row * kBytesPerScreenRow + byte;
      store_word(saved, offset < kPlaneSize ? video_memory_[offset] : 0);
    }
  }
}

void EgaDisplay::restore_under_pointer() {
  const std::uint8_t* saved = pointer_save_area_.data();
  for (int row = 0; row < 12; ++row) {
    for (int byte = 0; byte < 2; ++byte, saved += kPlaneCount) {
      const int offset = pointer_offset_ + row * kBytesPerScreenRow + byte;
      if (offset < kPlaneSize) video_memory_[offset] = load_word(saved);
    }
  }
  ++generation_;
}

void EgaDisplay::show_title_picture(TitlePicture picture, const SheetBuffer& buffer) {
  if (picture == TitlePicture::kLogo) {
    set_palette(ColourSet::kLogo);
    draw_picture(*this, buffer, 1, 0, 0);
    return;
  }
  clear_screen();
  black_out();
  draw_picture(*this, buffer, 1, 0, 0);
  set_palette(ColourSet::kSwap);
}

std::array<std::uint8_t, kPlaneSize> EgaDisplay::plane(int p) const {
  std::array<std::uint8_t, kPlaneSize> bytes{};
  for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
    bytes[offset] = static_cast<std::uint8_t>(video_memory_[offset] >> (8 * p));
  }
  return bytes;
}

void EgaDisplay::render_frame(
    std::span<std::uint32_t, machine::kScreenWidth * machine::kScreenHeight> out) const {
  std::array<std::uint32_t, 16> shown{};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    std::uint8_t value = palette_registers_[i];
    shown[i] = to_xrgb(vga_colours_ ? colour_registers_[value & 0x0F] : rgbi_colour(value));
  }
  std::size_t at = 0;
  for (std::size_t offset = 0; offset < static_cast<std::size_t>(kPlaneSize); ++offset) {
    const std::uint32_t word = video_memory_[offset];
    for (int bit = 7; bit >= 0; --bit) {
      const unsigned colour = ((word >> bit) & 1) | ((word >> (bit + 7)) & 2) |
                              ((word >> (bit + 14)) & 4) | ((word >> (bit + 21)) & 8);
      out[at++] = shown[colour];
    }
  }
}

}  // namespace display::ega
