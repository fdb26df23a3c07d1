#!/usr/bin/env bash
# Builds and runs every test: once in a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer; then the web build (the script host under node, the page in headless
# Chromium); then the Windows build under Wine. Every option is given, so a build folder
# configured by hand (or by an older script) is put right; a pass that finds no test fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests
jobs=$(nproc)

for variant in release asan; do
  flags=(-DGAME_TESTS=ON -DGAME_BENCHMARKS=ON)
  if [ "$variant" = release ]; then
    flags+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_SANITIZE=OFF)
  else
    flags+=(-DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON)
  fi
  echo "=== $variant build"
  cmake -S . -B "build/$variant" -G Ninja "${flags[@]}" >/dev/null
  ninja -C "build/$variant"
  echo "=== $variant tests"
  ctest --test-dir "build/$variant" --output-on-failure --no-tests=error -j "$jobs"
done

echo "=== web build and tests"
scripts/test-web.sh build/release

echo "=== Windows build and tests under Wine"
scripts/test-windows.sh build/release
