#!/usr/bin/env bash
# Installs the build into a fresh prefix as `cmake --install` does, checks that every file is
# in its standard place and passes the desktop's own checkers, moves the prefix elsewhere, and
# starts the installed program there from its desktop entry's command line under the script
# host: it must find its image files by itself and show the same main menu as the build does.
#   check_install.sh BUILD_DIR ICON_SIZES PROGRAM...   (ICON_SIZES: 16,24,... as the build draws)
set -euo pipefail
build=$1
IFS=, read -ra icon_sizes <<<"$2"
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/usr" >/dev/null
prefix=$work/usr
[ -n "$(find "$prefix/share/swap-tiles" -name '*.img')" ] || fail "no image files in share/swap-tiles"
[ -f "$prefix/share/swap-tiles/swap-tiles.png" ] || fail "no window icon in share/swap-tiles"
for doc in README.md copyright changelog.gz docs/scripts.md; do
  [ -f "$prefix/share/doc/swap-tiles/$doc" ] || fail "no $doc in share/doc/swap-tiles"
done
[ ${#icon_sizes[@]} -gt 0 ] || fail "no icon sizes given"
for size in "${icon_sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/swap-tiles.png
  [ -f "$icon" ] || fail "no $size pixel icon"
  # The PNG header: width and height (big-endian), bit depth 8, colour type 6 (RGBA).
  header=$(od -An -tx1 -j16 -N10 "$icon" | tr -d ' \n')
  [ "$header" = "$(printf '%08x%08x0806' "$size" "$size")" ] || fail "$icon: header $header"
done

mv "$prefix" "$work/moved"
prefix=$work/moved
printf 'wait 100\nscreenshot menu.png\n' >"$work/menu.script"
for program in "$@"; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not in bin/"
  desktop=$(grep -l "^Exec=$program\b" "$prefix"/share/applications/*.desktop) ||
    fail "no desktop entry starts $program"
  desktop-file-validate "$desktop" || fail "$desktop does not validate"
  metainfo=$prefix/share/metainfo/$(basename "$desktop" .desktop).metainfo.xml
  appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "$metainfo: $(cat "$work/appstream.log")"
  gzip -dc "$prefix/share/man/man6/$program.6.gz" | grep -q "^\.TH $program 6" ||
    fail "no manual page for $program"

  # The entry's command line, run from the moved prefix's bin/ as the desktop would find it.
  command=$(sed -n 's/^Exec=//p' "$desktop")
  mkdir -p "$work/$program/installed" "$work/$program/built"
  (cd "$work/$program/installed" && PATH=$prefix/bin:$PATH $command --script "$work/menu.script") ||
    fail "the installed $program did not run"
  (cd "$work/$program/built" && "$build/bin/$program" --script "$work/menu.script") ||
    fail "the built $program did not run"
  cmp -s "$work/$program/installed/menu.png" "$work/$program/built/menu.png" ||
    fail "the installed $program shows another main menu"

  # Without its data the installed program says so, under its name, naming every folder it
  # looked in.
  rm -rf "$work/bare" && mkdir -p "$work/bare/bin" && cp "$prefix/bin/$program" "$work/bare/bin/"
  if "$work/bare/bin/$program" --script "$work/menu.script" 2>"$work/missing.log"; then
    fail "$program ran without its image files"
  fi
  grep -q "^$program: cannot load .*; looked in: $work/bare/bin, $work/bare/share/swap-tiles" \
    "$work/missing.log" ||
    fail "unexpected message: $(cat "$work/missing.log")"
done
echo "installed, moved and started: $*"
