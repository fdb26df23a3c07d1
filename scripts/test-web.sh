#!/usr/bin/env bash
# The web build's tests, after a native build: the script host built for the web toolchain,
# under node, against the table of scenarios (tests/web/compare_script_hosts.mjs), and the page
# in a real headless Chromium (tests/web/browser_test.mjs), which must be installable: without
# it the tests fail, they are not skipped. Also the clang-tidy profile over the web-only sources.
#   scripts/test-web.sh [NATIVE_BUILD]   (default build/release: its game-ega and image files)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/release}
web_build=${WEB_BUILD:-build/web}
[ -x "$native/bin/game-ega" ] || { echo "no $native/bin/game-ega: build it first" >&2; exit 2; }

scripts/install-deps.sh --tests  # clang-tidy, at the end, is one of the tests' packages
if ! scripts/install-web-deps.sh --browser; then
  echo "FAILED: the web tests need Debian's emscripten and chromium, which could not be" \
       "installed" >&2
  exit 1
fi
ARTWORK_BUILD=$native WEB_BUILD=$web_build scripts/build-web.sh

# Each program of the native build, with its golden folder, from the build's list of programs.
mapfile -t program_rows <"$native/bin/programs.txt"
for row in "${program_rows[@]}"; do
  read -r program golden _ <<<"$row"
  [ -x "$native/bin/$program" ] || continue
  echo "--- $program: the script host under node against the scenarios"
  node tests/web/compare_script_hosts.mjs "$native/bin/$program" \
    "$web_build/bin/$program-script.js" "$native/bin" "$golden"
  node tests/web/check_waits.mjs "$web_build/site/$program.js"
  echo "--- $program: the page in headless Chromium"
  # The phone's part once: the page's touch layer is the same for both programs.
  touch=()
  [ "$program" = game-ega ] && touch=(--touch)
  node tests/web/browser_test.mjs "$web_build/site" "$program" \
    "$web_build/bin/$program-script.js" "$native/bin" "${touch[@]}"
done

echo "--- clang-tidy over the web-only sources"
# Not in the native build's compile commands; compiled here with Emscripten's own flags.
read -ra em_flags <<<"$(em++ --cflags)"
output=$(clang-tidy --quiet hosts/web/web_machine.cpp hosts/web/web_player.cpp \
           hosts/web/script_only.cpp png/png_writer_stored.cpp -- "${em_flags[@]}" -std=c++20 \
           -fexceptions -I. 2>&1) || { echo "$output" | grep -E 'error:|warning:'; exit 1; }
echo "clang-tidy: the web-only sources are clean"
