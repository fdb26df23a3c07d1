#include "tools/artgen/icon.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "png/png_writer.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/colour_sets.h"
#include "tools/artgen/ega_target.h"
#include "tools/artgen/tile_art.h"

namespace artgen {
namespace {

using play_colours::kHighlight;
using play_colours::kInk;
using play_colours::tile_face;
using play_colours::tile_shade;

bool inside_rounded(int x, int y, int size, int radius) {
  int cx = x < radius ? radius : (x >= size - radius ? size - 1 - radius : x);
  int cy = y < radius ? radius : (y >= size - radius ? size - 1 - radius : y);
  int dx = x - cx;
  int dy = y - cy;
  return dx * dx + dy * dy <= radius * radius;
}

void draw_tile(Canvas& icon, Rect r, int colour) {
  int bevel = r.w >= 24 ? r.w / 12 : 1;
  fill_rect(icon, r, tile_face(colour));
  for (int i = 0; i < bevel; ++i) {
    hline(icon, r.x, r.right() - 1 - i, r.y + i, kHighlight);
    vline(icon, r.x + i, r.y, r.bottom() - 1 - i, kHighlight);
    hline(icon, r.x + i, r.right() - 1, r.bottom() - 1 - i, tile_shade(colour));
    vline(icon, r.right() - 1 - i, r.y + i, r.bottom() - 1, tile_shade(colour));
  }
  // Symbols only where they can be made out.
  if (r.w >= 12) {
    int box = r.w * 9 / 16;
    draw_symbol(icon, colour, {r.x + (r.w - box) / 2, r.y + (r.w - box) / 2, box, box}, kInk);
  }
}

}  // namespace

std::vector<std::uint32_t> icon_pixels(int size) {
  Canvas icon(size, size, kInk);
  int margin = size >= 32 ? size / 16 : 1;
  int gap = size >= 32 ? size / 32 : 1;
  int tile = (size - 2 * margin - gap) / 2;
  constexpr int kColours[2][2] = {{1, 4}, {3, 2}};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      draw_tile(icon, {margin + column * (tile + gap), margin + row * (tile + gap), tile, tile},
                kColours[row][column]);
    }
  }
  // The tiles as the play screen shows them, in its colours.
  const Canvas indices = ega::palette_indices(icon, ColourSet::kPlay);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  int radius = size / 8;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      pixels[static_cast<std::size_t>(y) * size + x] =
          inside_rounded(x, y, size, radius)
              ? 0xFF000000u | ega::rgb(ColourSet::kPlay, indices.at(x, y))
              : 0;
    }
  }
  return pixels;
}

bool write_icons(const std::string& dir, const std::string& name) {
  bool ok = true;
  for (int size : kIconSizes) {
    std::string edge = std::to_string(size);
    std::filesystem::path folder = std::filesystem::path(dir) / (edge + "x" + edge) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string path = (folder / (name + ".png")).string();
    if (!png::write_rgba(path, size, size, icon_pixels(size))) {
      std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace artgen
