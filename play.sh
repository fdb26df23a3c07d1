#!/usr/bin/env bash
# Builds the game (installing what it needs) and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF \
  -DGAME_BENCHMARKS=OFF >/dev/null
ninja -C build/release game-ega
exec build/release/bin/game-ega "$@"
