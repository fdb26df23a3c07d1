#include "tools/artgen/preview.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "png/png_writer.h"
#include "tools/artgen/fonts.h"

namespace artgen {

namespace {

// The previews draw in palette indices. Preview-only colours, above the sixteen of a colour set.
constexpr Colour kBackdrop = 16;
constexpr Colour kCheckLight = 17;
constexpr Colour kCheckDark = 18;
constexpr Colour kCaption = 19;

std::uint32_t xrgb(const Target& target, ColourSet set, Colour c) {
  switch (c) {
    case kBackdrop:
      return 0x202020;
    case kCheckLight:
      return 0x5a4a5a;
    case kCheckDark:
      return 0x3a2a3a;
    case kCaption:
      return 0xf0f070;
    default:
      return target.rgb(set, c);
  }
}

bool write_canvas(const Target& target, const Canvas& canvas, ColourSet set,
                  const std::string& path, int scale) {
  int w = canvas.width() * scale;
  int h = canvas.height() * scale;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      out[static_cast<std::size_t>(y) * w + x] = xrgb(target, set, canvas.at(x / scale, y / scale));
    }
  }
  return png::write_rgb(path, w, h, out);
}

// The sheet with its sprites in the target's colour indices.
Sheet shown_sheet(const Target& target, const Sheet& sheet) {
  Sheet out(sheet.name(), sheet.colour_set(), sheet.capacity());
  for (int n = 1; n <= sheet.count(); ++n) {
    if (!sheet.has(n)) continue;
    const Sprite& s = sheet.sprite(n);
    out.put(n, target.shown(s, sheet.colour_set()), s.draw);
  }
  return out;
}

// A sprite as the preview shows it: what a transparent draw leaves out as a checker pattern.
void place_sprite(Canvas& dst, const Sprite& sprite, int x, int y) {
  for (int sy = 0; sy < sprite.image.height(); ++sy) {
    for (int sx = 0; sx < sprite.image.width(); ++sx) {
      Colour c = sprite.image.at(sx, sy);
      if (c == kShownClear) c = ((sx / 2 + sy / 2) & 1) ? kCheckLight : kCheckDark;
      dst.set(x + sx, y + sy, c);
    }
  }
}

}  // namespace

bool write_sheet_preview(const Target& target, const Sheet& drawn, const std::string& path,
                         int scale) {
  const Sheet sheet = shown_sheet(target, drawn);
  constexpr int kMaxRow = 336;
  constexpr int kGap = 4;
  const Font& font = caption_font();
  struct Place {
    int number, x, y;
  };
  std::vector<Place> places;
  int x = kGap;
  int y = kGap;
  int row_h = 0;
  int width = 0;
  for (int n = 1; n <= sheet.count(); ++n) {
    if (!sheet.has(n)) continue;
    const Canvas& img = sheet.sprite(n).image;
    int cell_w = std::max(img.width(), text_width(font, std::to_string(n)));
    int cell_h = img.height() + font.height + 2;
    if (x + cell_w > kMaxRow && x > kGap) {
      x = kGap;
      y += row_h + kGap;
      row_h = 0;
    }
    places.push_back({n, x, y});
    x += cell_w + kGap;
    row_h = std::max(row_h, cell_h);
    width = std::max(width, x);
  }
  Canvas out(std::max(width, 16), y + row_h + kGap, kBackdrop);
  for (const Place& p : places) {
    draw_text(out, font, std::to_string(p.number), p.x, p.y, kCaption);
    place_sprite(out, sheet.sprite(p.number), p.x, p.y + font.height + 2);
  }
  return write_canvas(target, out, sheet.colour_set(), path, scale);
}

bool write_picture_preview(const Target& target, const Sprite& picture, ColourSet set,
                           const std::string& path, int scale) {
  return write_canvas(target, target.shown(picture, set), set, path, scale);
}

}  // namespace artgen
