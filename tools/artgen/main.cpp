// artgen --out DIR [--preview DIR] [--preview-scale N]
// Writes every sheet of the 16-colour build as DIR/NAME.img and fails, naming the file, when one
// is larger than the buffer the game loads it into.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/artgen/artwork.h"
#include "tools/artgen/preview.h"

namespace {

struct Arguments {
  std::string out;
  std::string preview;
  int preview_scale = 2;
};

bool parse(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (i + 1 >= argc) return false;
    if (a == "--out") {
      args.out = argv[++i];
    } else if (a == "--preview") {
      args.preview = argv[++i];
    } else if (a == "--preview-scale") {
      args.preview_scale = std::atoi(argv[++i]);
      if (args.preview_scale < 1 || args.preview_scale > 8) return false;
    } else {
      return false;
    }
  }
  return !args.out.empty();
}

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

int run(const Arguments& args) {
  namespace fs = std::filesystem;
  fs::create_directories(args.out);
  if (!args.preview.empty()) fs::create_directories(args.preview);
  std::vector<artgen::Sheet> sheets = artgen::make_all_sheets();
  bool ok = true;
  for (const artgen::Sheet& sheet : sheets) {
    std::vector<std::uint8_t> bytes = artgen::encode_sheet(sheet);
    fs::path path = fs::path(args.out) / (sheet.name() + ".img");
    if (bytes.size() > sheet.capacity()) {
      std::fprintf(stderr, "artgen: %s is %zu bytes, more than its %zu-byte buffer\n",
                   path.string().c_str(), bytes.size(), sheet.capacity());
      // A stale file from an earlier run must not pass for this one.
      fs::remove(path);
      ok = false;
      continue;
    }
    if (!write_file(path, bytes)) {
      std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
      ok = false;
      continue;
    }
    std::printf("%-10s %2d sprites %6zu of %6zu bytes\n", (sheet.name() + ".img").c_str(),
                sheet.count(), bytes.size(), sheet.capacity());
  }
  if (!args.preview.empty()) {
    for (const artgen::Sheet& sheet : sheets) {
      std::string base = args.preview + "/" + sheet.name();
      ok = artgen::write_sheet_preview(sheet, base + ".png", args.preview_scale) && ok;
      if (sheet.has(1) && sheet.sprite(1).image.width() == 320 &&
          sheet.sprite(1).image.height() == 200) {
        ok = artgen::write_picture_preview(sheet.sprite(1).image, sheet.palette_set(),
                                           base + "_picture.png", args.preview_scale) &&
             ok;
      }
    }
    ok = artgen::write_screen_previews(sheets, args.preview, args.preview_scale) && ok;
    if (!ok) std::fprintf(stderr, "artgen: previews incomplete\n");
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!parse(argc, argv, args)) {
    std::fprintf(stderr, "usage: artgen --out DIR [--preview DIR] [--preview-scale N]\n");
    return 2;
  }
  try {
    return run(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
}
