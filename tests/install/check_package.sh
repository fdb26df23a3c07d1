#!/usr/bin/env bash
# cpack makes a Debian package holding the installed files under /usr, the programs in
# /usr/games, with the libraries the programs need as its dependencies, and lintian finds no
# error in it (its warnings are shown).
#   check_package.sh BUILD_DIR PROGRAM...
set -euo pipefail
build=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -B "$work" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
package=$(find "$work" -maxdepth 1 -name '*.deb')
[ -n "$package" ] || fail "no package was made"
dpkg-deb --contents "$package" >"$work/contents"
for program in "$@"; do
  grep -q " ./usr/games/$program$" "$work/contents" || fail "$program is not in /usr/games"
  grep -q " ./usr/share/man/man6/$program.6.gz$" "$work/contents" ||
    fail "no compressed manual page for $program"
done
grep -q " ./usr/share/swap-tiles/.*\.img$" "$work/contents" || fail "no image files in the package"
grep -q " ./usr/share/applications/.*\.desktop$" "$work/contents" || fail "no desktop entry"
for doc in copyright changelog.gz README.md docs/scripts.md; do
  grep -q " ./usr/share/doc/swap-tiles/$doc$" "$work/contents" || fail "no $doc in share/doc"
done
dpkg-deb --field "$package" Depends | grep -q libsdl2 || fail "the package does not depend on SDL"
[ "$(dpkg-deb --field "$package" Section)" = games ] || fail "the package is not in section games"

command -v lintian >/dev/null || fail "no lintian (scripts/install-deps.sh --tests installs it)"
# lintian warns that it runs as root, which a container's tests often do.
lintian --no-tag-display-limit "$package" >"$work/lintian.log" 2>&1 || true
if grep -q '^E: ' "$work/lintian.log"; then
  fail "lintian finds errors: $(grep '^E: ' "$work/lintian.log")"
fi
grep '^W: ' "$work/lintian.log" >&2 || true
echo "packaged: $(basename "$package")"
