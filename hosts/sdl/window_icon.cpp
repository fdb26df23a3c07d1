/*
 * Reads the icon file through the host's files, decodes it with libpng's simplified API and gives
 * the pixels to SDL as the window's icon. A step that fails ends the work there, with a line on
 * stderr if verbose.
 */
#include "hosts/sdl/window_icon.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace hosts::sdl {
namespace {

// The largest icon the build writes is 256 pixels square.
constexpr std::size_t kMostIconBytes = 1 << 20;

std::vector<std::uint8_t> read_artwork_file(HostFiles& files, const char* name) {
  std::vector<std::uint8_t> bytes;
  machine::FileHandle file = files.open_file(machine::FileArea::kArtwork, name);
  if (file == machine::kNoFile) return bytes;
  std::array<std::uint8_t, 4096> block{};
  for (;;) {
    int got = files.read_file(file, block);
    // End of file, a read error and a block that would take the total past 1 MiB all end the loop;
    // the bytes gathered so far are still returned.
    if (got <= 0 || bytes.size() + static_cast<std::size_t>(got) > kMostIconBytes) break;
    bytes.insert(bytes.end(), block.begin(), block.begin() + got);
  }
  files.close_file(file);
  return bytes;
}

}  // namespace

void set_window_icon(SDL_Window* window, HostFiles& files, bool verbose,
                     const std::string& program_name) {
  auto say = [&](const std::string& why) {
    if (verbose) {
      std::fprintf(stderr, "%s: no window icon (%s %s)\n", program_name.c_str(), kWindowIconFile,
                   why.c_str());
    }
  };
  std::vector<std::uint8_t> bytes = read_artwork_file(files, kWindowIconFile);
  // A missing file and an empty one look the same here.
  if (bytes.empty()) return say("not found");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    return say("is not a PNG picture");
  }
  // Bytes B, G, R, A in memory, as SDL_PIXELFORMAT_BGRA32 reads them.
  image.format = PNG_FORMAT_BGRA;
  // The size macro works from image.format, so that must be set first: at 4 bytes a pixel, 256 x
  // 256 takes 262,144 bytes.
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return say("is damaged");
  }
  // The surface borrows the pixels, so the vector must outlive it; SDL_SetWindowIcon makes its own
  // copy.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
      static_cast<int>(PNG_IMAGE_ROW_STRIDE(image)), SDL_PIXELFORMAT_BGRA32);
  if (icon == nullptr) return say(std::string("cannot be used: ") + SDL_GetError());
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace hosts::sdl
