#!/usr/bin/env bash
# Builds and runs every test: once in a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

for variant in release asan; do
  if [ "$variant" = release ]; then
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  else
    flags=(-DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON)
  fi
  echo "=== $variant build"
  cmake -S . -B "build/$variant" -G Ninja "${flags[@]}" >/dev/null
  ninja -C "build/$variant"
  echo "=== $variant tests"
  ctest --test-dir "build/$variant" --output-on-failure -j "$jobs"
done
