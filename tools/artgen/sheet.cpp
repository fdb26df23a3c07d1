#include "tools/artgen/sheet.h"

#include <stdexcept>

namespace artgen {

void Sheet::put(int number, const Canvas& image, Draw draw) {
  if (number < 1) throw std::logic_error(name_ + ": sprite numbers start at 1");
  if (has(number)) {
    throw std::logic_error(name_ + ": sprite " + std::to_string(number) + " put twice");
  }
  if (static_cast<int>(sprites_.size()) < number) sprites_.resize(number);
  int padded = (image.width() + 15) / 16 * 16;
  Canvas stored(padded, image.height());
  blit(stored, image, 0, 0, false);
  sprites_[number - 1] = Sprite{std::move(stored), draw};
}

void Sheet::put_cut(int number, const Canvas& screen, Rect place) {
  put(number, cut(screen, place), Draw::kOpaque);
  sprites_[number - 1]->origin_x = place.x;
  sprites_[number - 1]->origin_y = place.y;
}

void Sheet::put_mirrored(int number, const Canvas& image) {
  put(number, image);
  sprites_[number - 1]->mirrored = true;
}

bool Sheet::has(int number) const {
  return number >= 1 && number <= count() && sprites_[number - 1].has_value();
}

const Sprite& Sheet::sprite(int number) const {
  if (!has(number)) {
    throw std::logic_error(name_ + ": sprite " + std::to_string(number) + " missing");
  }
  return *sprites_[number - 1];
}

}  // namespace artgen
