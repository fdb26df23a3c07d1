// A sheet under construction: numbered sprites, the colour set it is shown with and the buffer it
// must fit, and its encoding in the 16-colour file format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

enum class Draw { Transparent, Opaque };

struct Sprite {
  Canvas image;
  Draw draw = Draw::Transparent;
};

class Sheet {
 public:
  Sheet(std::string name, int palette_set, std::size_t capacity)
      : name_(std::move(name)), palette_set_(palette_set), capacity_(capacity) {}

  const std::string& name() const { return name_; }
  int palette_set() const { return palette_set_; }
  std::size_t capacity() const { return capacity_; }
  // The highest number put; every number below it is present in the file.
  int count() const { return static_cast<int>(sprites_.size()); }

  // Numbers start at 1 and are put once each. The width is padded with colour 0 to whole
  // 16-pixel units, as the file stores it.
  void put(int number, const Canvas& image, Draw draw = Draw::Transparent);
  bool has(int number) const;
  // Sprite `number`, which must have been put.
  const Sprite& sprite(int number) const;

 private:
  std::string name_;
  int palette_set_;
  std::size_t capacity_;
  std::vector<std::optional<Sprite>> sprites_;
};

// The sheet file: numbers never put become empty one-row records.
std::vector<std::uint8_t> encode_sheet(const Sheet& sheet);

}  // namespace artgen
