#!/usr/bin/env bash
# Builds the Windows zip, build/windows/swap-tiles-VERSION-windows-x86_64.zip: game-ega.exe and
# game-cga.exe (SDL2, libpng and zlib linked in), their image files and the README. Everything
# comes from Debian: the mingw-w64 cross compiler, and the sources of SDL2, libpng and zlib as
# Debian source packages, fetched through deb-src entries made from this machine's own apt
# sources into a private apt folder. The cross-built libraries are kept in
# ${XDG_CACHE_HOME:-~/.cache}/swap-tiles/windows-VERSIONS and reused while those versions hold.
#   scripts/build-windows.sh [--tests]
# With --tests the unit tests are cross-built too, and Wine is installed to run them
# (scripts/test-windows.sh). NATIVE_BUILD names the native build whose image files are taken
# (default: build/windows-artwork, configured here without tests); WINDOWS_BUILD the cross
# build folder (default: build/windows).
set -euo pipefail
cd "$(dirname "$0")/.."
with_tests=OFF
[ "${1:-}" = --tests ] && with_tests=ON

native_build=${NATIVE_BUILD:-build/windows-artwork}
windows_build=${WINDOWS_BUILD:-build/windows}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/swap-tiles
jobs=$(nproc)

packages=(g++-mingw-w64-x86-64-posix dpkg-dev)
[ "$with_tests" = ON ] && packages+=(wine64 libgtest-dev)
scripts/install-deps.sh
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A private apt folder whose sources are the machine's binary archives as source archives; the
# system's own configuration is left alone.
apt_dir=$cache/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o APT::Get::List-Cleanup=0)
# The private folders belong to the user; as root, apt's download user could not write them.
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null)" ]; then
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"
  done >"$apt_dir/sources.list"
  rm -f "$apt_dir/parts"/*.sources
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # Each stanza that lists binary packages, as the same stanza for sources.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ { gsub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$file" >"$apt_dir/parts/$(basename "$file")"
  done
  apt-get "${apt_opts[@]}" update -q >/dev/null
fi

# The version apt would fetch of a source package.
source_version() {
  apt-get "${apt_opts[@]}" source --print-uris "$1" 2>/dev/null |
    sed -n "s/.* $1_\(.*\)\.dsc .*/\1/p" | head -n 1
}
sources=(libsdl2 libpng1.6 zlib)
key=
for package in "${sources[@]}"; do
  version=$(source_version "$package")
  [ -n "$version" ] || { echo "no Debian source package $package" >&2; exit 1; }
  key+=-$package-${version//[^A-Za-z0-9.+]/_}
done
prefix=$cache/windows$key
toolchain=$PWD/cmake/windows-x86_64.cmake

if [ ! -f "$prefix/.complete" ]; then
  echo "=== cross-building SDL2, libpng and zlib into $prefix"
  rm -rf "$prefix"
  work=$(mktemp -d "${TMPDIR:-/tmp}/windows-libraries.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get "${apt_opts[@]}" source -q "${sources[@]}" >/dev/null)
  cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DGAME_WINDOWS_PREFIX="$prefix"
         -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix")

  zlib_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'zlib-*')
  # Only the static library, under the name the linker looks for.
  cmake -S "$zlib_src" -B "$work/zlib-build" "${cross[@]}" >/dev/null
  ninja -C "$work/zlib-build" -j "$jobs" zlibstatic >/dev/null
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$zlib_src/zlib.h" "$work/zlib-build/zconf.h" "$prefix/include/"
  cp "$work/zlib-build/libzlibstatic.a" "$prefix/lib/libz.a"

  png_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libpng1.6-*')
  cmake -S "$png_src" -B "$work/png-build" "${cross[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" >/dev/null
  ninja -C "$work/png-build" -j "$jobs" install >/dev/null

  sdl_src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*')
  cmake -S "$sdl_src" -B "$work/sdl-build" "${cross[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF >/dev/null
  ninja -C "$work/sdl-build" -j "$jobs" install >/dev/null
  touch "$prefix/.complete"
fi

gtest=$prefix/gtest-$(dpkg-query -W -f='${Version}' libgtest-dev 2>/dev/null || echo none)
if [ "$with_tests" = ON ] && [ ! -f "$gtest/.complete" ]; then
  echo "=== cross-building GoogleTest"
  work=$(mktemp -d "${TMPDIR:-/tmp}/windows-gtest.XXXXXX")
  cmake -S /usr/src/googletest -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
  ninja -C "$work" -j "$jobs" install >/dev/null
  rm -rf "$work"
  touch "$gtest/.complete"
fi

# The image files and the window's icon are drawn by a native artgen.
if [ ! -f "$native_build/CMakeCache.txt" ]; then
  cmake -S . -B "$native_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF \
    -DGAME_BENCHMARKS=OFF >/dev/null
fi
ninja -C "$native_build" artwork icons >/dev/null

# -O2: -O3 takes longer to build, and GCC 12 sees overlaps at -O3 in its own string code that
# are not there.
cmake -S . -B "$windows_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DGAME_WINDOWS_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix;$gtest" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DGAME_TESTS="$with_tests" -DGAME_BENCHMARKS=OFF -DGAME_SANITIZE=OFF \
  -DGAME_ARTWORK_DIR="$(realpath "$native_build/bin")" >/dev/null
ninja -C "$windows_build" -j "$jobs"
echo "The zip is $windows_build/$(cd "$windows_build" && ls swap-tiles-*-windows-x86_64.zip)"
