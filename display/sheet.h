// Sprite sheets: image files loaded whole into fixed buffers and drawn from by 1-based number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace display {

// One fixed buffer. Its size never changes; `loaded_size` is how much of it the last load filled
// (the rest holds zeros or what an earlier, longer file left).
class SheetBuffer {
 public:
  explicit SheetBuffer(std::size_t capacity)
      : bytes_(std::make_unique<std::uint8_t[]>(capacity)), capacity_(capacity) {}

  std::size_t capacity() const { return capacity_; }
  std::size_t loaded_size() const { return loaded_size_; }
  void set_loaded_size(std::size_t size) { loaded_size_ = size < capacity_ ? size : capacity_; }

  std::span<std::uint8_t> storage() { return {bytes_.get(), capacity_}; }
  // The bytes a sheet may be read from: the file as loaded.
  std::span<const std::uint8_t> contents() const { return {bytes_.get(), loaded_size_}; }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t capacity_;
  std::size_t loaded_size_ = 0;
};

inline constexpr std::size_t kFontBufferSize = 10000;
inline constexpr std::size_t kTileBufferSize = 35008;
inline constexpr std::size_t kSidePanelBufferSize = 21008;
inline constexpr std::size_t kPictureBufferSize = 33008;

// The six buffers of the game data area.
struct Sheets {
  SheetBuffer font{kFontBufferSize};             // des4
  SheetBuffer tiles{kTileBufferSize};            // desg, desp, dest or desh
  SheetBuffer side_panel{kSidePanelBufferSize};  // des3; sprite 63 is the pointer
  SheetBuffer menu_picture{kPictureBufferSize};  // logo, then dsm1
  SheetBuffer menu_sheet{kPictureBufferSize};    // swap, then dsm2
  SheetBuffer game_picture{kPictureBufferSize};  // des1
};

// Side-panel sprites that the services draw themselves: the pointer image, and the first of the
// digits 0 to 9 that numbers are written with.
inline constexpr int kPointerSprite = 63;
inline constexpr int kFirstNumberDigitSprite = 31;

}  // namespace display
