#include "tools/artgen/sheet.h"

#include <stdexcept>

#include "tools/sheetcodec/ega_sheet.h"

namespace artgen {

namespace {

sheetcodec::IndexedImage to_indexed(const Canvas& canvas) {
  sheetcodec::IndexedImage image(canvas.width(), canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) image.set(x, y, canvas.at(x, y) & 0x0F);
  }
  return image;
}

}  // namespace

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

bool Sheet::has(int number) const {
  return number >= 1 && number <= count() && sprites_[number - 1].has_value();
}

const Sprite& Sheet::sprite(int number) const {
  if (!has(number)) {
    throw std::logic_error(name_ + ": sprite " + std::to_string(number) + " missing");
  }
  return *sprites_[number - 1];
}

std::vector<std::uint8_t> encode_sheet(const Sheet& sheet) {
  std::vector<std::vector<std::uint8_t>> records;
  records.reserve(sheet.count());
  const Canvas placeholder(16, 1);
  for (int n = 1; n <= sheet.count(); ++n) {
    const Canvas& image = sheet.has(n) ? sheet.sprite(n).image : placeholder;
    records.push_back(sheetcodec::encode_ega_record(to_indexed(image)));
  }
  return sheetcodec::assemble_ega_sheet(records);
}

}  // namespace artgen
