// Tells how this build's output differs from its golden copy (golden.sh runs it for each file
// that differs); a screenshot's difference picture goes beside this build's file as NAME.diff.png.
//   golden_diff GOLDEN_FILE THIS_BUILDS_FILE
#include <cstdio>
#include <filesystem>

#include "tests/golden/golden_difference.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: golden_diff GOLDEN_FILE THIS_BUILDS_FILE\n");
    return 2;
  }
  std::filesystem::path actual = argv[2];
  std::filesystem::path picture = actual;
  picture.replace_extension(".diff.png");
  for (const std::string& line : golden::describe(argv[1], actual, picture)) {
    std::printf("  %s\n", line.c_str());
  }
  return 0;
}
