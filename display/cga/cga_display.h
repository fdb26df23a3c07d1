// The four-colour back-end: BIOS mode 04h, 2 bits a pixel, even rows in the first bank of the
// frame buffer and odd rows in the second. The frame buffer, the tables that drawing uses and
// the colour selection are modelled in memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "display/backend.h"
#include "machine/machine.h"

namespace display::cga {

inline constexpr int kBytesPerScreenRow = 80;
// Two banks of 8 KiB; each holds 100 rows of 80 bytes and 192 bytes that no row uses.
inline constexpr std::size_t kBankSize = 0x2000;
inline constexpr std::size_t kVideoMemorySize = 2 * kBankSize;
inline constexpr std::size_t kPointerSaveAreaSize = 48;  // 12 rows x 4 bytes
// Holds the mirrored copy of one record, header included.
inline constexpr std::size_t kMirrorBufferSize = 400;

// What the colour indices 0..3 show, as 0x00RRGGBB.
using Colours = std::array<std::uint32_t, 4>;
// Palette 1 with intensity off, as video_init selects it: black, cyan, magenta, light grey.
inline constexpr Colours kPaletteOne{0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};
// What the mode set shows on its own: the BIOS leaves the colour select register at 30h,
// palette 1 with intensity on (black, light cyan, light magenta, white).
inline constexpr Colours kModeSetColours{0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF};

class CgaDisplay final : public display::Backend {
 public:
  explicit CgaDisplay(machine::Machine& machine);

  const ProgramDescription& program() const override;

  void video_init(char first_argument_character) override;
  void video_reset() override;
  void blit(const BlitRequest& request) override;
  void clear_screen() override;
  void fill_screen() override;
  void set_palette(ColourSet set) override;
  void black_out() override;
  void save_under_pointer(std::uint16_t pointer_offset) override;
  void restore_under_pointer() override;
  void show_title_picture(TitlePicture picture, const SheetBuffer& buffer) override;

  std::uint64_t frame_generation() const override { return generation_; }
  void render_frame(
      std::span<std::uint32_t, machine::kScreenWidth * machine::kScreenHeight> out) const override;

  // The raw picture at the start of a buffer, opaque at (0, 0).
  void show_raw_picture(const SheetBuffer& buffer);

  // The model's state, for tests and tools.
  const Colours& colours() const { return colours_; }
  std::uint16_t row_address(int y) const { return row_addresses_.at(static_cast<std::size_t>(y)); }
  std::uint8_t pair_reversal(int v) const { return pair_reversal_.at(static_cast<std::size_t>(v)); }
  std::span<const std::uint8_t, kVideoMemorySize> video_memory() const { return video_memory_; }
  std::span<const std::uint8_t, kMirrorBufferSize> mirror_buffer() const { return mirror_buffer_; }
  std::uint16_t pointer_offset() const { return pointer_offset_; }
  std::span<const std::uint8_t, kPointerSaveAreaSize> pointer_save_area() const {
    return pointer_save_area_;
  }

 private:
  void set_mode();
  void fill_rows(std::uint8_t value);

  machine::Machine& machine_;
  std::array<std::uint8_t, kVideoMemorySize> video_memory_{};
  std::array<std::uint16_t, machine::kScreenHeight> row_addresses_{};
  std::array<std::uint8_t, 256> pair_reversal_{};
  std::array<std::uint8_t, kMirrorBufferSize> mirror_buffer_{};
  Colours colours_ = kModeSetColours;
  std::uint16_t pointer_offset_ = 0;
  std::array<std::uint8_t, kPointerSaveAreaSize> pointer_save_area_{};
  std::uint64_t generation_ = 0;
};

}  // namespace display::cga
