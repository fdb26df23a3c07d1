#!/usr/bin/env bash
# The window host's figures on a virtual display of 1920 x 1080 (its own Xvfb unless DISPLAY is
# set), the game in its default window:
#   bench/window_bench.sh [startup|pointer|all] [PROGRAM]   (default: all, build/release/bin/game-ega)
# startup: exec to the first title picture, RUNS runs (default 7) each, by default, with the
#   dummy audio driver, and with the software framebuffer and dummy audio;
# pointer: the share of one core while the pointer circles over the window, RUNS runs (default 3)
#   of SECONDS seconds (default 10) each, by default, through SDL's software renderer, through the
#   software framebuffer, and through OpenGL with and without llvmpipe's worker threads; each run
#   ends with the program's --stats line (input to present, presents).
# Each prints its runs and their median.
# shellcheck disable=SC2086 # program_args are words
set -euo pipefail
what=${1:-all}
program=${2:-build/release/bin/game-ega}
bench=${WINDOW_BENCH:-$(dirname "$program")/window_bench}
seconds=${SECONDS_EACH:-10}
# PROGRAM_ARGS: the arguments of the pointer runs (default --stats).
program_args=${PROGRAM_ARGS---stats}
if [ ! -x "$bench" ]; then
  echo "no $bench: build it first (./test.sh, or ninja -C build/release window_bench)" >&2
  exit 1
fi

xvfb_pid=""
cleanup() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT
# shellcheck source=bench/start_xvfb.sh
source "$(dirname "$0")/start_xvfb.sh"
start_xvfb 1920x1080
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-x11}

run() {
  local name=$1
  shift
  echo "--- $name"
  env "$@"
}

if [ "$what" = startup ] || [ "$what" = all ]; then
  runs=${RUNS:-7}
  run "startup, default" "$bench" startup "$runs" "$program"
  run "startup, dummy audio" SDL_AUDIODRIVER=dummy "$bench" startup "$runs" "$program"
  run "startup, software framebuffer, dummy audio" SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    SDL_FRAMEBUFFER_ACCELERATION=0 "$bench" startup "$runs" "$program"
fi
if [ "$what" = pointer ] || [ "$what" = all ]; then
  export RUNS=${RUNS:-3}
  run "pointer, default" "$bench" pointer "$seconds" "$program" $program_args
  run "pointer, software renderer" SDL_RENDER_DRIVER=software \
    "$bench" pointer "$seconds" "$program" $program_args
  run "pointer, software framebuffer" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
    "$bench" pointer "$seconds" "$program" $program_args
  run "pointer, OpenGL" SDL_RENDER_DRIVER=opengl "$bench" pointer "$seconds" "$program" $program_args
  run "pointer, OpenGL, LP_NUM_THREADS=0" SDL_RENDER_DRIVER=opengl LP_NUM_THREADS=0 \
    "$bench" pointer "$seconds" "$program" $program_args
fi
