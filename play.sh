#!/usr/bin/env bash
# Builds the game (installing what it needs) and starts it. Arguments go to the game; a first
# argument game-ega (the default) or game-cga chooses the program.
# It builds in build/play, a folder of its own, so that it never changes the tests' builds.
set -euo pipefail
cd "$(dirname "$0")"
program=game-ega
if [ "${1:-}" = game-ega ] || [ "${1:-}" = game-cga ]; then
  program=$1
  shift
fi
scripts/install-deps.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_SANITIZE=OFF \
  -DGAME_TESTS=OFF -DGAME_BENCHMARKS=OFF >/dev/null
ninja -C build/play "$program"
exec "build/play/bin/$program" "$@"
