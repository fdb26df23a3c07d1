// A sheet under construction: numbered sprites drawn in the roles of the colour set the sheet is
// shown with, and the buffer its file must fit. Each target encodes it in its own format.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/colour_sets.h"

namespace artgen {

enum class Draw { kTransparent, kOpaque };

// In a sprite as a target shows it, in display colour indices: the pixels that a transparent
// draw leaves to the screen.
inline constexpr Colour kShownClear = 255;

struct Sprite {
  Canvas image;
  Draw draw = Draw::kTransparent;
  // Where the picture's top-left pixel sits on its screen, when it was cut from a mock-up of
  // that screen: a target whose colours are patterns lines them up with the screen's.
  int origin_x = 0;
  int origin_y = 0;
  // Drawn mirrored as well: a target that mirrors through a buffer of limited size must fit it.
  bool mirrored = false;
};

class Sheet {
 public:
  Sheet(std::string name, ColourSet colour_set, std::size_t capacity)
      : name_(std::move(name)), colour_set_(colour_set), capacity_(capacity) {}

  const std::string& name() const { return name_; }
  ColourSet colour_set() const { return colour_set_; }
  std::size_t capacity() const { return capacity_; }
  // The highest number put; every number below it is present in the file.
  int count() const { return static_cast<int>(sprites_.size()); }

  // Numbers start at 1 and are put once each. The width is padded with kClear to whole 16-pixel
  // units, as the files store it.
  void put(int number, const Canvas& image, Draw draw = Draw::kTransparent);
  // An opaque picture cut from a mock-up of its screen at `place`.
  void put_cut(int number, const Canvas& screen, Rect place);
  // A transparent sprite that the game draws mirrored too.
  void put_mirrored(int number, const Canvas& image);
  bool has(int number) const;
  // Sprite `number`, which must have been put.
  const Sprite& sprite(int number) const;

 private:
  std::string name_;
  ColourSet colour_set_;
  std::size_t capacity_;
  std::vector<std::optional<Sprite>> sprites_;
};

}  // namespace artgen
