#include "display/ega/ega_display.h"

#include <algorithm>

#include "display/ega/game_ega.h"
#include "display/ega/sprite_record.h"

namespace display::ega {
namespace {

constexpr std::array<std::uint8_t, 256> make_bit_reversal() {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    int reversed = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (b & (1 << bit)) reversed |= 0x80 >> bit;
    }
    table[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(reversed);
  }
  return table;
}

constexpr std::array<std::uint8_t, 256> kBitReversal = make_bit_reversal();

// The palette registers as the mode set leaves them: colours 8..15 select the bright half.
constexpr std::array<std::uint8_t, 16> kModeDefaultPalette{
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};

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

// Everything a blit decides before its pixel loops.
struct BlitPlan {
  const std::uint8_t* source = nullptr;  // first visible record row, first kept byte column
  std::size_t source_stride = 0;         // bytes per record row
  int plane_count = 0;
  std::array<std::uint8_t*, kPlaneCount> planes{};  // the present planes, ascending
  int rows = 0;
  // Screen offset of the row's first destination byte; one less than a row start when that byte
  // is a left partial byte that the left clip removes.
  int destination = 0;
  int columns = 0;  // kept source byte columns
  int shift = 0;    // x mod 8 of the unclipped x
  bool left_clipped = false;
  bool right_clipped = false;
  bool mirrored = false;
  bool opaque = false;  // colour 0 is drawn too
};

template <int kPlanes>
using PlaneBytes = std::array<std::uint8_t, kPlanes>;

// The present planes of the screen as written in write mode 0: reading a byte loads the latches
// with the screen, the bit mask takes the unmasked bits from the latches, and the map mask
// selects one present plane per write, so absent planes are never written.
template <int kPlanes, bool kOpaque>
struct PlaneWriter {
  // With all four planes present, plane q is found at a fixed distance from plane 0.
  std::uint8_t* memory;
  std::array<std::uint8_t*, kPlanes> planes;

  std::uint8_t& at(std::size_t q, int offset) const {
    if constexpr (kPlanes == kPlaneCount) {
      return memory[q * kPlaneSize + static_cast<std::size_t>(offset)];
    } else {
      return planes[q][offset];
    }
  }

  void write(int offset, std::uint8_t mask, const PlaneBytes<kPlanes>& bits) const {
    if constexpr (!kOpaque) {
      std::uint8_t covered = 0;
#pragma GCC unroll 4
      for (std::uint8_t b : bits) covered |= b;
      mask &= covered;
      if (mask == 0) return;
    }
    PlaneBytes<kPlanes> latches;
#pragma GCC unroll 4
    for (std::size_t q = 0; q < kPlanes; ++q) latches[q] = at(q, offset);
#pragma GCC unroll 4
    for (std::size_t q = 0; q < kPlanes; ++q) {
      at(q, offset) = static_cast<std::uint8_t>((latches[q] & ~mask) | (bits[q] & mask));
    }
  }
};

template <int kPlanes, bool kMirrored>
PlaneBytes<kPlanes> load_column(const std::uint8_t* column) {
  PlaneBytes<kPlanes> bits;
#pragma GCC unroll 4
  for (std::size_t q = 0; q < kPlanes; ++q)
    bits[q] = kMirrored ? kBitReversal[column[q]] : column[q];
  return bits;
}

// Unmirrored, the source runs left to right; mirrored, each source byte is bit-reversed and the
// destination runs right to left. Everything is copied out of the plan first: screen stores may
// alias any byte, so nothing read through a reference would stay in a register.
template <int kPlanes, bool kOpaque, bool kMirrored, bool kShifted>
void draw_rows(const BlitPlan& plan) {
  PlaneWriter<kPlanes, kOpaque> screen{};
  screen.memory = plan.planes[0];
#pragma GCC unroll 4
  for (std::size_t q = 0; q < kPlanes; ++q) screen.planes[q] = plan.planes[q];
  const int n = plan.columns;
  const int s = plan.shift;
  const int rows = plan.rows;
  const std::size_t stride = plan.source_stride;
  const std::uint8_t* row = plan.source;
  int destination = plan.destination;

  if constexpr (!kShifted) {
    for (int r = 0; r < rows; ++r, row += stride, destination += kBytesPerScreenRow) {
      for (int k = 0; k < n; ++k) {
        auto bits = load_column<kPlanes, kMirrored>(row + static_cast<std::size_t>(k) * kPlanes);
        screen.write(kMirrored ? destination + n - 1 - k : destination + k, 0xFF, bits);
      }
    }
  } else {
    const auto near_edge = static_cast<std::uint8_t>(kMirrored ? 0xFF << (8 - s) : 0xFF >> s);
    const auto far_edge = static_cast<std::uint8_t>(kMirrored ? 0xFF >> s : 0xFF << (8 - s));
    const bool skip_near = kMirrored ? plan.right_clipped : plan.left_clipped;
    const bool skip_far = kMirrored ? plan.left_clipped : plan.right_clipped;
    const int near_offset = kMirrored ? n : 0;
    const int far_offset = kMirrored ? 0 : n;
    for (int r = 0; r < rows; ++r, row += stride, destination += kBytesPerScreenRow) {
      // `previous` is the source byte whose remaining bits spill into the next destination byte.
      auto previous = load_column<kPlanes, kMirrored>(row);
      PlaneBytes<kPlanes> bits;
#pragma GCC unroll 4
      for (std::size_t q = 0; q < kPlanes; ++q) {
        bits[q] = static_cast<std::uint8_t>(kMirrored ? previous[q] << (8 - s) : previous[q] >> s);
      }
      if (!skip_near) screen.write(destination + near_offset, near_edge, bits);
      for (int k = 1; k < n; ++k) {
        auto current = load_column<kPlanes, kMirrored>(row + static_cast<std::size_t>(k) * kPlanes);
#pragma GCC unroll 4
        for (std::size_t q = 0; q < kPlanes; ++q) {
          bits[q] =
              static_cast<std::uint8_t>(kMirrored ? (current[q] << (8 - s)) | (previous[q] >> s)
                                                  : (previous[q] << (8 - s)) | (current[q] >> s));
        }
        screen.write(kMirrored ? destination + n - k : destination + k, 0xFF, bits);
        previous = current;
      }
#pragma GCC unroll 4
      for (std::size_t q = 0; q < kPlanes; ++q) {
        bits[q] = static_cast<std::uint8_t>(kMirrored ? previous[q] >> s : previous[q] << (8 - s));
      }
      if (!skip_far) screen.write(destination + far_offset, far_edge, bits);
    }
  }
}

// The loop variant (normal or mirrored, byte-aligned or shifted) for a fixed set of planes.
template <int kPlanes, bool kOpaque>
void draw_variant(const BlitPlan& plan) {
  if (plan.mirrored) {
    plan.shift ? draw_rows<kPlanes, kOpaque, true, true>(plan)
               : draw_rows<kPlanes, kOpaque, true, false>(plan);
  } else {
    plan.shift ? draw_rows<kPlanes, kOpaque, false, true>(plan)
               : draw_rows<kPlanes, kOpaque, false, false>(plan);
  }
}

template <int kPlanes>
void draw_variant(const BlitPlan& plan) {
  plan.opaque ? draw_variant<kPlanes, true>(plan) : draw_variant<kPlanes, false>(plan);
}

}  // namespace

EgaDisplay::EgaDisplay(machine::Machine& machine) : machine_(machine) {}

const ProgramDescription& EgaDisplay::program() const {
  return kGameEga;
}

std::string EgaDisplay::sheet_problem(std::span<const std::uint8_t> file,
                                      int sprites_needed) const {
  return ega::sheet_problem(file, sprites_needed);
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
  palette_registers_ = kModeDefaultPalette;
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
  int dropped_left = 0;
  int dropped_right = 0;
  if (x + width > right) {
    dropped_right = (x + width - right) / 8;
    plan.right_clipped = true;
  }
  if (x < left) {
    dropped_left = (left - x) / 8;
    plan.left_clipped = true;
  }
  plan.shift = x & 7;
  const int kept_x = x + 8 * dropped_left;
  // Exact: kept_x - shift is a multiple of 8, and -8 only for a left partial byte that is skipped.
  const int first_byte = (kept_x - plan.shift) / 8;
  plan.columns = width_bytes - dropped_left - dropped_right;
  const int first_column = request.mirrored ? dropped_right : dropped_left;

  plan.source_stride = record->bytes_per_row();
  plan.plane_count = record->plane_count;
  plan.source = record->pixels.data() +
                static_cast<std::size_t>(first_row - y) * plan.source_stride +
                static_cast<std::size_t>(first_column) * static_cast<std::size_t>(plan.plane_count);
  for (int p = 0, q = 0; p < kPlaneCount; ++p) {
    if (record->plane_mask & (1 << p)) {
      plan.planes[static_cast<std::size_t>(q++)] = plane_data(p);
    }
  }
  plan.rows = end_row - first_row;
  plan.destination = first_row * kBytesPerScreenRow + first_byte;
  plan.opaque = request.transparent == 0;
  plan.mirrored = request.mirrored != 0;

  ++generation_;
  switch (plan.plane_count) {
    case 1:
      draw_variant<1>(plan);
      break;
    case 2:
      draw_variant<2>(plan);
      break;
    case 3:
      draw_variant<3>(plan);
      break;
    default:
      draw_variant<4>(plan);
      break;
  }
}

void EgaDisplay::flood(std::uint8_t colour) {
  for (int p = 0; p < kPlaneCount; ++p) {
    std::fill_n(plane_data(p), kPlaneSize, (colour & (1 << p)) ? 0xFF : 0x00);
  }
  ++generation_;
}

void EgaDisplay::clear_screen() {
  flood(0);
}

void EgaDisplay::fill_screen() {
  flood(13);
}

void EgaDisplay::set_palette(int k) {
  if (k < 0 || k >= static_cast<int>(kVgaSets.size())) return;
  const auto set = static_cast<std::size_t>(k);
  if (vga_colours_) {
    colour_registers_ = kVgaSets[set];
  } else {
    std::copy_n(kEgaSets[set].begin(), palette_registers_.size(), palette_registers_.begin());
    overscan_register_ = kEgaSets[set].back();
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
  std::size_t i = 0;
  for (int row = 0; row < 12; ++row) {
    for (int byte = 0; byte < 2; ++byte) {
      int offset = pointer_offset + row * kBytesPerScreenRow + byte;
      for (int p = 0; p < kPlaneCount; ++p) {
        pointer_save_area_[i++] = offset < kPlaneSize ? plane_data(p)[offset] : 0;
      }
    }
  }
}

void EgaDisplay::restore_under_pointer() {
  std::size_t i = 0;
  for (int row = 0; row < 12; ++row) {
    for (int byte = 0; byte < 2; ++byte) {
      int offset = pointer_offset_ + row * kBytesPerScreenRow + byte;
      for (int p = 0; p < kPlaneCount; ++p) {
        std::uint8_t saved = pointer_save_area_[i++];
        if (offset < kPlaneSize) plane_data(p)[offset] = saved;
      }
    }
  }
  ++generation_;
}

void EgaDisplay::show_raw_picture(const SheetBuffer&) {}

std::uint8_t EgaDisplay::pixel(int x, int y) const {
  if (x < 0 || x >= machine::kScreenWidth || y < 0 || y >= machine::kScreenHeight) return 0;
  const auto offset = static_cast<std::size_t>(y * kBytesPerScreenRow + x / 8);
  const int bit = 7 - (x & 7);
  std::uint8_t colour = 0;
  for (int p = 0; p < kPlaneCount; ++p) {
    colour |= static_cast<std::uint8_t>(((plane(p)[offset] >> bit) & 1) << p);
  }
  return colour;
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
    const unsigned b0 = plane(0)[offset];
    const unsigned b1 = plane(1)[offset];
    const unsigned b2 = plane(2)[offset];
    const unsigned b3 = plane(3)[offset];
    for (int bit = 7; bit >= 0; --bit) {
      const unsigned colour = ((b0 >> bit) & 1) | (((b1 >> bit) & 1) << 1) |
                              (((b2 >> bit) & 1) << 2) | (((b3 >> bit) & 1) << 3);
      out[at++] = shown[colour];
    }
  }
}

}  // namespace display::ega
