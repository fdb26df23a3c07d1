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

struct Sprite {
  Canvas image;
  Draw draw = Draw::kTransparent;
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
