#!/usr/bin/env bash
# Idle cost of the SDL host: runs a program in a real window and reports the share of one core
# it used over SECONDS after a warm-up of WARM_UP seconds (default 8, which leaves out the
# start-up, the title pictures and the panel opening). Without a display it starts a private
# Xvfb (apt-get install xvfb).
#   bench/idle_cpu.sh [SECONDS] [COMMAND...]
# The default command is the host's test driver with a still picture, which waits the way the
# main menu does when nothing moves; "bench/idle_cpu.sh 20 build/release/bin/game-ega" measures
# the game in its main menu. BUILD_DIR (default: build/release, where ./test.sh builds it) says
# where the driver was built.
set -euo pipefail

seconds=${1:-20}
shift || true
warm_up=${WARM_UP:-8}  # past the title pictures and the panel opening
build=${BUILD_DIR:-build/release}
if [ $# -eq 0 ]; then
  driver=$build/bin/sdl_host_driver
  if [ ! -x "$driver" ]; then
    echo "no $driver: build it first (./test.sh, or ninja -C $build sdl_host_driver)" >&2
    exit 1
  fi
  set -- "$driver" --still --seconds "$((seconds + warm_up + 5))"
fi

xvfb_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
# shellcheck source=bench/start_xvfb.sh
source "$(dirname "$0")/start_xvfb.sh"
start_xvfb 1920x1080
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-x11}

# User and system time of the process and all its threads, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

"$@" >/dev/null 2>&1 &
program_pid=$!
sleep "$warm_up"
if ! kill -0 "$program_pid" 2>/dev/null; then
  echo "the program ended during the warm-up: $*" >&2
  exit 1
fi
before=$(cpu_ticks "$program_pid")
start=$(date +%s.%N)
sleep "$seconds"
after=$(cpu_ticks "$program_pid")
end=$(date +%s.%N)
awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v hz="$(getconf CLK_TCK)" 'BEGIN {
  cpu = (a - b) / hz
  printf "cpu %.2f s over %.1f s: %.2f%% of one core\n", cpu, e - s, 100 * cpu / (e - s)
}'
