#!/usr/bin/env bash
# Builds and runs every test: once in a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer; then the web build (the script host under node, the page in headless
# Chromium).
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

echo "=== web build and tests"
scripts/test-web.sh build/release
