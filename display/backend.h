// The drawing request and the interface each display back-end implements.
#pragma once

#include <cstdint>

#include "display/program.h"
#include "display/sheet.h"
#include "machine/machine.h"

namespace display {

// The colour sets of a back-end that has them; one without keeps its colours whichever is set.
enum class ColourSet { kPlay, kMenus, kLogo, kSwap };

// The two pictures shown before the menus.
enum class TitlePicture { kLogo, kSwap };

inline constexpr std::uint16_t kClipColumns = 1;  // clip bit 0
inline constexpr std::uint16_t kClipRows = 2;     // clip bit 1

struct BlitRequest {
  const SheetBuffer* sheet = nullptr;
  std::int16_t sprite = 0;  // 1-based
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint16_t transparent = 0;
  std::uint16_t clip = 0;
  std::uint16_t mirrored = 0;
  std::uint16_t clip_left = 0;    // units of 16 pixels
  std::uint16_t clip_top = 0;     // first row that may be drawn
  std::uint16_t clip_right = 20;  // units of 16 pixels, exclusive
  std::uint16_t clip_bottom = 200;
};

class Backend : public machine::FrameSource {
 public:
  virtual ~Backend() = default;

  virtual const ProgramDescription& program() const = 0;

  virtual void video_init(char first_argument_character) = 0;
  virtual void video_reset() = 0;
  virtual void blit(const BlitRequest& request) = 0;
  // Every pixel to colour 0, or to the fill colour. The pointer is the caller's business.
  virtual void clear_screen() = 0;
  virtual void fill_screen() = 0;
  // Nothing in builds without colour sets. With them a screen stays black while it is drawn
  // (after black_out) and shows all at once when its set is chosen; without, the drawing is seen.
  virtual void set_palette(ColourSet set) = 0;
  // The second half of blank_screen: every colour black until the next set_palette.
  virtual void black_out() = 0;
  virtual void save_under_pointer(std::uint16_t pointer_offset) = 0;
  virtual void restore_under_pointer() = 0;
  // A title picture as loaded into `buffer` fills the screen, in the way of this program: a sheet
  // of one picture in the picture's own colour set (the swap picture drawn on a blank screen
  // before its colours show), or a raw picture copied opaque to (0, 0). The pointer is not
  // shown yet.
  virtual void show_title_picture(TitlePicture picture, const SheetBuffer& buffer) = 0;
};

// Row x 40 + byte column of the 16 x 12 save area under a pointer at (x, y).
inline std::uint16_t pointer_offset_for(int x, int y) {
  int row = y > 188 ? 188 : y;
  int column = x / 8 > 38 ? 38 : x / 8;
  return static_cast<std::uint16_t>(row * 40 + column);
}

}  // namespace display
