#!/usr/bin/env bash
# Builds the game (installing what it needs) and starts it. Arguments go to the game.
# It builds in build/play, a folder of its own, so that it never changes the tests' builds.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_SANITIZE=OFF \
  -DGAME_TESTS=OFF -DGAME_BENCHMARKS=OFF >/dev/null
ninja -C build/play game-ega
exec build/play/bin/game-ega "$@"
