#!/usr/bin/env bash
# cpack makes a Debian package holding the installed files under /usr, with the libraries the
# programs need as its dependencies.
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
  grep -q " ./usr/bin/$program$" "$work/contents" || fail "$program is not in the package"
  grep -q " ./usr/share/man/man6/$program.6" "$work/contents" || fail "no manual page for $program"
done
grep -q " ./usr/share/swap-tiles/.*\.img$" "$work/contents" || fail "no image files in the package"
grep -q " ./usr/share/applications/.*\.desktop$" "$work/contents" || fail "no desktop entry"
dpkg-deb --field "$package" Depends | grep -q libsdl2 || fail "the package does not depend on SDL"
echo "packaged: $(basename "$package")"
