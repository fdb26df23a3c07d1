// The 16-colour back-end: BIOS mode 0Dh, four bit planes of 320 x 200 pixels, colours through the
// VGA colour registers or, with the "E" switch, through the EGA palette registers. The adapter
// (planes, latches, bit mask, map mask) and the BIOS colour state are modelled in memory.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "display/backend.h"
#include "display/ega/palettes.h"
#include "machine/machine.h"

namespace display::ega {

inline constexpr int kPlaneCount = 4;
inline constexpr int kBytesPerScreenRow = 40;
inline constexpr int kPlaneSize = kBytesPerScreenRow * machine::kScreenHeight;  // 8000
inline constexpr std::size_t kPointerSaveAreaSize = 96;  // 12 rows x 2 bytes x 4 planes

class EgaDisplay final : public display::Backend {
 public:
  explicit EgaDisplay(machine::Machine& machine);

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

  // The BIOS colour state, for tests and tools.
  bool vga_colours() const { return vga_colours_; }
  Rgb6 colour_register(int i) const { return colour_registers_.at(static_cast<std::size_t>(i)); }
  std::uint8_t palette_register(int i) const {
    return palette_registers_.at(static_cast<std::size_t>(i));
  }
  std::uint8_t overscan_register() const { return overscan_register_; }
  bool colour_paging_used() const { return colour_paging_used_; }

  std::uint16_t pointer_offset() const { return pointer_offset_; }
  std::span<const std::uint8_t, kPointerSaveAreaSize> pointer_save_area() const {
    return pointer_save_area_;
  }
  // The bytes of plane p, in screen order.
  std::array<std::uint8_t, kPlaneSize> plane(int p) const;
  // Each screen byte offset's word, plane p in bits 8p .. 8p + 7.
  std::span<const std::uint32_t, kPlaneSize> video_memory() const { return video_memory_; }

 private:
  void set_up_mode_and_registers();
  void flood(std::uint8_t colour);

  machine::Machine& machine_;
  // One word per screen byte offset holding that byte of every plane, plane p in bits 8p .. 8p + 7:
  // laid out as a four-plane record column is, so that drawing one is a single read and write.
  std::array<std::uint32_t, kPlaneSize> video_memory_{};
  bool vga_colours_ = true;
  std::array<std::uint8_t, 16> palette_registers_{};
  std::uint8_t overscan_register_ = 0;
  std::array<Rgb6, 16> colour_registers_{};
  bool colour_paging_used_ = false;
  std::uint16_t pointer_offset_ = 0;
  std::array<std::uint8_t, kPointerSaveAreaSize> pointer_save_area_{};
  std::uint64_t generation_ = 0;
};

}  // namespace display::ega
