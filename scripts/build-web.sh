#!/usr/bin/env bash
# Builds the web folder: every program as a page (index.html, NAME.js, NAME.wasm, NAME.data) in
# build/web/site, which any static server serves, and the script host of each for node
# (build/web/bin/NAME-script.js). The artwork generator runs natively first; Emscripten is
# Debian's package.
#   scripts/build-web.sh
# ARTWORK_BUILD names a native build to take the image files from (default: build/web-artwork,
# configured here without tests); WEB_BUILD the web build folder (default: build/web).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-web-deps.sh

artwork_build=${ARTWORK_BUILD:-build/web-artwork}
web_build=${WEB_BUILD:-build/web}
jobs=$(nproc)

if [ ! -f "$artwork_build/CMakeCache.txt" ]; then
  cmake -S . -B "$artwork_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF \
    -DGAME_BENCHMARKS=OFF >/dev/null
fi
ninja -C "$artwork_build" artwork icons

# em++ at -O1 and above runs node tools (the JavaScript optimizer) that need Debian's node
# modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DGAME_ARTWORK_DIR="$(realpath "$artwork_build/bin")" >/dev/null
ninja -C "$web_build" -j "$jobs"
echo "The page is in $web_build/site. To play: python3 -m http.server -d $web_build/site 8000"
echo "and open http://localhost:8000/ in a browser."
