#!/usr/bin/env bash
# Builds the game (installing what it needs) and starts it. Arguments go to the game; a first
# argument naming a program (game-ega, the default, game-cga, or any of cmake/programs.cmake)
# chooses it. It builds in build/play, a folder of its own, so that it never changes the tests'
# builds.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_SANITIZE=OFF \
  -DGAME_TESTS=OFF -DGAME_BENCHMARKS=OFF >/dev/null
program=game-ega
if [ -n "${1:-}" ] && cut -d' ' -f1 build/play/bin/programs.txt | grep -qxF -- "$1"; then
  program=$1
  shift
fi
ninja -C build/play "$program"
exec "build/play/bin/$program" "$@"
