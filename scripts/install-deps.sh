#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. With --tests also those
# only the tests and benchmarks use: their libraries, the format and tidy checkers, a virtual
# display, its input and a window manager for the window tests, the checkers of the installed
# desktop files and of the Debian package, and `file`, which cpack's dependency scan runs.
#   scripts/install-deps.sh [--tests]
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev)
if [ "${1:-}" = --tests ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy xvfb libx11-dev
             libxtst-dev openbox desktop-file-utils appstream lintian file)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
