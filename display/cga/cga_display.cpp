#include "display/cga/cga_display.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "display/cga/game_cga.h"
#include "display/cga/sprite_record.h"

namespace display::cga {
namespace {

// Where screen row y starts in the frame buffer: even rows in the first bank, odd in the second.
constexpr std::size_t bank_row_address(int y) {
  return static_cast<std::size_t>((y / 2) * kBytesPerScreenRow) + (y % 2 ? kBankSize : 0);
}

std::uint16_t rotate_left(std::uint16_t v, int s) {
  return static_cast<std::uint16_t>((v << s) | (v >> (16 - s)));
}

std::uint16_t rotate_right(std::uint16_t v, int s) {
  return static_cast<std::uint16_t>((v >> s) | (v << (16 - s)));
}

// One transparent byte at screen byte columns hi and lo (shift s = 2, 4 or 6 bits): the two bytes
// rotated left by s, the high byte masked and painted, then rotated back.
std::uint16_t paint_shifted(std::uint8_t hi, std::uint8_t lo, std::uint8_t mask, std::uint8_t image,
                            int s) {
  std::uint16_t v = rotate_left(static_cast<std::uint16_t>((hi << 8) | lo), s);
  auto h = static_cast<std::uint8_t>(((v >> 8) & mask) | image);
  return rotate_right(static_cast<std::uint16_t>((h << 8) | (v & 0xFF)), s);
}

// Everything a draw decides before its loops. Rows and byte columns off the screen are left
// out, so that nothing is written outside the frame buffer and no row runs into the next.
struct DrawPlan {
  const SpriteRecord* record = nullptr;
  int column = 0;  // x / 4, rounded down
  int shift = 0;   // 2 x (x mod 4): the bits the transparent draw rotates by
  int first_row = 0;
  int end_row = 0;  // record rows first_row .. end_row - 1 are on the screen
  int y = 0;
};

// Opaque draws copy whole bytes, so they land at x rounded down to a multiple of 4.
std::optional<DrawPlan> plan_draw(const SpriteRecord& record, int x, int y, bool transparent) {
  DrawPlan plan;
  plan.record = &record;
  plan.column = x >> 2;
  plan.shift = transparent ? 2 * (x & 3) : 0;
  plan.y = y;
  plan.first_row = std::max(0, -y);
  plan.end_row = std::min(record.height, machine::kScreenHeight - y);
  // A byte at column -1 still spills its right-hand pixels into column 0.
  const int last_touched = plan.column + record.bytes_per_row - (plan.shift == 0 ? 1 : 0);
  if (plan.first_row >= plan.end_row || last_touched < 0 || plan.column >= kBytesPerScreenRow) {
    return std::nullopt;
  }
  return plan;
}

void copy_rows(std::uint8_t* memory, const std::uint16_t* rows, const DrawPlan& plan) {
  const int b = plan.record->bytes_per_row;
  const int first = std::max(0, -plan.column);
  const int end = std::min(b, kBytesPerScreenRow - plan.column);
  const auto count = static_cast<std::size_t>(end - first);
  const std::uint8_t* image = plan.record->image.data();
  if (count == kBytesPerScreenRow) {
    // Whole rows: a copy of a known size, which the compiler makes a few wide moves.
    for (int i = plan.first_row; i < plan.end_row; ++i) {
      std::memcpy(memory + rows[plan.y + i], image + static_cast<std::size_t>(i * b),
                  kBytesPerScreenRow);
    }
    return;
  }
  for (int i = plan.first_row; i < plan.end_row; ++i) {
    std::memcpy(memory + rows[plan.y + i] + plan.column + first,
                image + static_cast<std::size_t>(i * b + first), count);
  }
}

// `count` bytes (up to 7) as a big-endian number.
std::uint64_t load_big_endian(const std::uint8_t* at, int count) {
  std::uint64_t v = 0;
  int i = 0;
  if (count >= 4) {
    std::uint32_t word = 0;
    std::memcpy(&word, at, sizeof word);
    v = std::endian::native == std::endian::little ? __builtin_bswap32(word) : word;
    i = 4;
  }
  for (; i < count; ++i) v = (v << 8) | at[i];
  return v;
}

std::uint64_t load_big_endian64(const std::uint8_t* at) {
  std::uint64_t v = 0;
  std::memcpy(&v, at, sizeof v);
  return std::endian::native == std::endian::little ? __builtin_bswap64(v) : v;
}

void store_big_endian64(std::uint8_t* at, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  std::memcpy(at, &v, sizeof v);
}

// A row whose every byte, and the byte after its last, lies on the screen, shifted right by s bits
// (2, 4 or 6). Each byte of the record acts on the two screen bytes under it as the rotate, mask
// and rotate back of the original did: its bits land s bits further right. Up to seven record
// bytes at a time act on the eight screen bytes from the first they touch, read and written
// whole (the row and the frame buffer always have eight bytes there; those past the draw keep
// what they hold).
void mask_row_inside(std::uint8_t* row, const std::uint8_t* image, const std::uint8_t* mask, int b,
                     int s) {
  for (int k = 0; k < b; k += 7) {
    const int count = std::min(7, b - k);
    const int gap = 64 - 8 * count - s;  // bits right of the chunk in the eight screen bytes
    const std::uint64_t all = (std::uint64_t{1} << (8 * count)) - 1;
    const std::uint64_t keep = ~((~load_big_endian(mask + k, count) & all) << gap);
    const std::uint64_t paint = load_big_endian(image + k, count) << gap;
    store_big_endian64(row + k, (load_big_endian64(row + k) & keep) | paint);
  }
}

// The same, with screen columns `column` .. `column` + b: columns off the row read as 0 and are
// not written back.
void mask_row_clipped(std::uint8_t* row, int column, const std::uint8_t* image,
                      const std::uint8_t* mask, int b, int s) {
  auto on_row = [](int c) { return c >= 0 && c < kBytesPerScreenRow; };
  for (int k = 0; k < b; ++k) {
    const int c = column + k;
    std::uint8_t hi = on_row(c) ? row[c] : 0;
    std::uint8_t lo = on_row(c + 1) ? row[c + 1] : 0;
    std::uint16_t v = paint_shifted(hi, lo, mask[k], image[k], s);
    if (on_row(c)) row[c] = static_cast<std::uint8_t>(v >> 8);
    if (on_row(c + 1)) row[c + 1] = static_cast<std::uint8_t>(v);
  }
}

void mask_rows(std::uint8_t* memory, const std::uint16_t* rows, const DrawPlan& plan) {
  const int b = plan.record->bytes_per_row;
  const int s = plan.shift;
  const std::uint8_t* image = plan.record->image.data();
  const std::uint8_t* mask = plan.record->mask.data();
  if (s == 0) {
    // Rotating by nothing leaves the second byte of each pair as it was: one byte per byte, eight
    // at a time where they fit.
    const int first = std::max(0, -plan.column);
    const int end = std::min(b, kBytesPerScreenRow - plan.column);
    for (int i = plan.first_row; i < plan.end_row; ++i) {
      std::uint8_t* row = memory + rows[plan.y + i] + plan.column;
      const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(b);
      int k = first;
      for (; k + 8 <= end; k += 8) {
        std::uint64_t screen = 0;
        std::uint64_t keep = 0;
        std::uint64_t paint = 0;
        std::memcpy(&screen, row + k, 8);
        std::memcpy(&keep, mask + at + k, 8);
        std::memcpy(&paint, image + at + k, 8);
        screen = (screen & keep) | paint;
        std::memcpy(row + k, &screen, 8);
      }
      for (; k < end; ++k) {
        row[k] = static_cast<std::uint8_t>((row[k] & mask[at + k]) | image[at + k]);
      }
    }
    return;
  }
  const bool inside = plan.column >= 0 && plan.column + b < kBytesPerScreenRow;
  for (int i = plan.first_row; i < plan.end_row; ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(b);
    std::uint8_t* row = memory + rows[plan.y + i];
    if (inside) {
      mask_row_inside(row + plan.column, image + at, mask + at, b, s);
    } else {
      mask_row_clipped(row, plan.column, image + at, mask + at, b, s);
    }
  }
}

}  // namespace

CgaDisplay::CgaDisplay(machine::Machine& machine) : machine_(machine) {}

const ProgramDescription& CgaDisplay::program() const {
  return kGameCga;
}

void CgaDisplay::video_init(char) {
  set_mode();
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    row_addresses_[static_cast<std::size_t>(y)] = static_cast<std::uint16_t>(bank_row_address(y));
  }
  colours_ = kPaletteOne;
  for (int v = 0; v < 256; ++v) {
    pair_reversal_[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(
        ((v & 0x03) << 6) | ((v & 0x0C) << 2) | ((v & 0x30) >> 2) | ((v & 0xC0) >> 6));
  }
}

void CgaDisplay::video_reset() {
  set_mode();
}

void CgaDisplay::set_mode() {
  machine_.set_video_mode(kGameCga.video_mode);
  video_memory_.fill(0);
  colours_ = kModeSetColours;
  ++generation_;
}

void CgaDisplay::blit(const BlitRequest& request) {
  if (request.sheet == nullptr) return;
  const bool transparent = request.transparent != 0;
  std::optional<SpriteRecord> record =
      find_sprite(request.sheet->contents(), request.sprite, transparent);
  if (!record) return;
  if (transparent && request.mirrored != 0) {
    // The mirrored copy of the whole record must fit the work buffer; a larger one is not drawn.
    const std::size_t size = record->plane_size();
    if (kRecordHeaderSize + 2 * size > kMirrorBufferSize) return;
    std::copy(record->header.begin(), record->header.end(), mirror_buffer_.begin());
    const auto b = static_cast<std::size_t>(record->bytes_per_row);
    const auto rows = static_cast<std::size_t>(record->height);
    // The image, then the mask: each row with its bytes in reverse order and the pixels of each
    // byte reversed.
    std::uint8_t* copy = mirror_buffer_.data() + kRecordHeaderSize;
    for (const std::uint8_t* plane : {record->image.data(), record->mask.data()}) {
      for (const std::uint8_t* row = plane; row != plane + rows * b; row += b, copy += b) {
        for (std::size_t k = 0; k < b; ++k) copy[k] = pair_reversal_[row[b - 1 - k]];
      }
    }
    record = record_at(mirror_buffer_, 0, true);
    if (!record) return;
  }
  std::optional<DrawPlan> plan = plan_draw(*record, request.x, request.y, transparent);
  if (!plan) return;
  ++generation_;
  if (transparent) {
    mask_rows(video_memory_.data(), row_addresses_.data(), *plan);
  } else {
    copy_rows(video_memory_.data(), row_addresses_.data(), *plan);
  }
}

void CgaDisplay::fill_rows(std::uint8_t value) {
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    std::fill_n(video_memory_.data() + row_addresses_[static_cast<std::size_t>(y)],
                kBytesPerScreenRow, value);
  }
  ++generation_;
}

void CgaDisplay::clear_screen() {
  fill_rows(0x00);
}

void CgaDisplay::fill_screen() {
  fill_rows(0xFF);
}

void CgaDisplay::set_palette(ColourSet) {}

void CgaDisplay::black_out() {}

// Bytes of an area that would lie past the last row or the end of a row read as 0 and are not
// written back.
void CgaDisplay::save_under_pointer(std::uint16_t pointer_offset) {
  pointer_offset_ = pointer_offset;
  const int first_row = pointer_offset / 40;
  const int column = 2 * (pointer_offset % 40);
  std::size_t i = 0;
  for (int y = first_row; y < first_row + 12; ++y) {
    for (int c = column; c < column + 4; ++c, ++i) {
      bool on_screen = y < machine::kScreenHeight && c < kBytesPerScreenRow;
      pointer_save_area_[i] =
          on_screen ? video_memory_[row_addresses_[static_cast<std::size_t>(y)] + c] : 0;
    }
  }
}

void CgaDisplay::restore_under_pointer() {
  const int first_row = pointer_offset_ / 40;
  const int column = 2 * (pointer_offset_ % 40);
  std::size_t i = 0;
  for (int y = first_row; y < first_row + 12; ++y) {
    for (int c = column; c < column + 4; ++c, ++i) {
      if (y < machine::kScreenHeight && c < kBytesPerScreenRow) {
        video_memory_[row_addresses_[static_cast<std::size_t>(y)] + c] = pointer_save_area_[i];
      }
    }
  }
  ++generation_;
}

void CgaDisplay::show_title_picture(TitlePicture, const SheetBuffer& buffer) {
  show_raw_picture(buffer);
}

void CgaDisplay::show_raw_picture(const SheetBuffer& buffer) {
  std::optional<SpriteRecord> record = record_at(buffer.contents(), 0, false);
  if (!record) return;
  std::optional<DrawPlan> plan = plan_draw(*record, 0, 0, false);
  if (!plan) return;
  ++generation_;
  copy_rows(video_memory_.data(), row_addresses_.data(), *plan);
}

void CgaDisplay::render_frame(
    std::span<std::uint32_t, machine::kScreenWidth * machine::kScreenHeight> out) const {
  std::size_t at = 0;
  for (int y = 0; y < machine::kScreenHeight; ++y) {
    const std::uint8_t* row = video_memory_.data() + bank_row_address(y);
    for (int c = 0; c < kBytesPerScreenRow; ++c) {
      const unsigned byte = row[c];
      out[at++] = colours_[(byte >> 6) & 3];
      out[at++] = colours_[(byte >> 4) & 3];
      out[at++] = colours_[(byte >> 2) & 3];
      out[at++] = colours_[byte & 3];
    }
  }
}

}  // namespace display::cga
