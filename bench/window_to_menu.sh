#!/usr/bin/env bash
# Time from starting a program in a real window to its main menu shown whole: the screen is
# read back (xwd) every few milliseconds, and the menu is the last picture before the screen
# stays still for STILL seconds (default 3, longer than a title picture is held). Without a
# display it starts a private Xvfb (apt-get install xvfb x11-apps). The figure to set beside the
# page's (bench/web_page_bench.mjs).
#   bench/window_to_menu.sh [PROGRAM]   (default build/release/bin/game-ega)
set -euo pipefail
program=${1:-build/release/bin/game-ega}
still=${STILL:-3}

xvfb_pid=""
program_pid=""
frame=$(mktemp)
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -f "$frame"
}
trap cleanup EXIT
# shellcheck source=bench/start_xvfb.sh
source "$(dirname "$0")/start_xvfb.sh"
start_xvfb 1280x1024
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-x11}

now_ms() { date +%s%3N; }
blank=$(xwd -root -silent | md5sum)
start=$(now_ms)
"$program" >/dev/null 2>&1 &
program_pid=$!
last=$blank
first_picture=""
last_change=$start
while :; do
  # A read that races a window being mapped can fail with an X error: that sample is skipped.
  xwd -root -silent -out "$frame" 2>/dev/null || continue
  shot=$(md5sum <"$frame")
  t=$(now_ms)
  if [ "$shot" != "$last" ]; then
    last=$shot
    last_change=$t
    [ -z "$first_picture" ] && first_picture=$((t - start))
  fi
  [ $((t - last_change)) -ge $((still * 1000)) ] && break
done
echo "first picture after ${first_picture:-?} ms, main menu shown whole after $((last_change - start)) ms"
