// artgen --out DIR [--preview DIR] [--preview-scale N]
// artgen --icons DIR
// Writes every sheet for every target program into DIR (NAME.img for game-ega; NAME.cmg,
// logo.cga and swap.cga for game-cga) and fails, naming the file, when one is larger than the
// buffer the game loads it into. The previews of each program go into DIR/PROGRAM. --icons
// writes the desktop icon at every size into DIR/NxN/apps/swap-tiles.png instead.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/artgen/artwork.h"
#include "tools/artgen/icon.h"
#include "tools/artgen/output.h"
#include "tools/artgen/preview.h"
#include "tools/artgen/targets.h"

namespace {

struct Arguments {
  std::string out;
  std::string preview;
  int preview_scale = 2;
  std::string icons;
};

bool parse(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (i + 1 >= argc) return false;
    if (a == "--out") {
      args.out = argv[++i];
    } else if (a == "--icons") {
      args.icons = argv[++i];
    } else if (a == "--preview") {
      args.preview = argv[++i];
    } else if (a == "--preview-scale") {
      args.preview_scale = std::atoi(argv[++i]);
      if (args.preview_scale < 1 || args.preview_scale > 8) return false;
    } else {
      return false;
    }
  }
  return args.out.empty() != args.icons.empty();
}

int run(const Arguments& args) {
  namespace fs = std::filesystem;
  if (!args.icons.empty()) return artgen::write_icons(args.icons, "swap-tiles") ? 0 : 1;
  fs::create_directories(args.out);
  bool ok = true;
  for (const artgen::Target& target : artgen::kTargets) {
    std::vector<artgen::Sheet> sheets = artgen::make_all_sheets(target.layout);
    ok = artgen::write_sheets(target, sheets, args.out, std::cout, std::cerr) && ok;
    if (args.preview.empty()) continue;
    const std::string dir = args.preview + "/" + target.program->name;
    fs::create_directories(dir);
    bool previews = true;
    for (const artgen::Sheet& sheet : sheets) {
      std::string base = dir + "/" + sheet.name();
      previews =
          artgen::write_sheet_preview(target, sheet, base + ".png", args.preview_scale) && previews;
      const artgen::Sprite& first = sheet.sprite(1);
      if (first.image.width() == 320 && first.image.height() == 200) {
        previews = artgen::write_picture_preview(target, first, sheet.colour_set(),
                                                 base + "_picture.png", args.preview_scale) &&
                   previews;
      }
    }
    if (!previews) std::fprintf(stderr, "artgen: cannot write the previews in %s\n", dir.c_str());
    ok = ok && previews;
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!parse(argc, argv, args)) {
    std::fprintf(stderr,
                 "usage: artgen --out DIR [--preview DIR] [--preview-scale N]\n"
                 "       artgen --icons DIR\n");
    return 2;
  }
  try {
    return run(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
}
