#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing. With --tests
# also those only the tests use: a virtual display and its input for the window tests, and the
# checkers of the installed desktop files, and `file`, which cpack's dependency scan of the
# Debian package runs.
#   scripts/install-deps.sh [--tests]
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy)
if [ "${1:-}" = --tests ]; then
  packages+=(xvfb libx11-dev libxtst-dev desktop-file-utils appstream file)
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
