#!/usr/bin/env bash
# Builds and runs every test: once in a normal build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer; then each fuzz target for a short while (scripts/fuzz.sh), the web
# build (the script host under node, the page in headless Chromium), and the Windows build under
# Wine. Every option is given, so a build folder configured by hand (or by an older script) is put
# right; a pass that finds no test fails.
#   ./test.sh           everything (what CI runs)
#   ./test.sh --quick   the normal build only, without the window, install and web tests
set -euo pipefail
cd "$(dirname "$0")"
variants=(release asan)
ctest_selection=()
case ${1:-} in
  '') ;;
  --quick)
    variants=(release)
    ctest_selection=(--label-exclude '^(window|install|web)$')
    ;;
  *)
    sed -n '7,8p' "$0" >&2
    exit 2
    ;;
esac
scripts/install-deps.sh --tests
jobs=$(nproc)

for variant in "${variants[@]}"; do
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
  ctest --test-dir "build/$variant" --output-on-failure --no-tests=error -j "$jobs" \
    "${ctest_selection[@]}"
done
[ "${1:-}" = --quick ] && exit 0

echo "=== fuzz build and short runs"
scripts/fuzz.sh --build
ctest --test-dir build/fuzz --output-on-failure --no-tests=error -j "$jobs"

echo "=== web build and tests"
scripts/test-web.sh build/release

echo "=== Windows build and tests under Wine"
scripts/test-windows.sh build/release
