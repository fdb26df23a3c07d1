#!/usr/bin/env bash
# Installs the Debian packages of the web build (Emscripten; with --browser also Chromium, for
# the tests in a real browser), when any is missing. Nothing else is downloaded: Emscripten's
# cache comes with the package, frozen, and the build uses no ports.
#   scripts/install-web-deps.sh [--browser]
set -euo pipefail

packages=(emscripten)
[ "${1:-}" = --browser ] && packages+=(chromium)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if ! { "${sudo_cmd[@]}" apt-get update -q &&
       "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; }; then
  echo "error: could not install ${missing[*]} with apt-get; the web build needs emscripten and" \
       "its browser tests need Debian's chromium" >&2
  exit 1
fi
