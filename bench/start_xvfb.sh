# Sourced by the window benchmarks. start_xvfb WIDTHxHEIGHT: without a display, starts a private
# Xvfb of that size, sets xvfb_pid for the caller's cleanup to end it, and exports DISPLAY.
# shellcheck shell=bash
start_xvfb() {
  [ -z "${DISPLAY:-}" ] || return 0
  # Xvfb picks a free display itself and writes its number on the descriptor given.
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  # shellcheck disable=SC2034 # the caller's cleanup ends it
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
  DISPLAY=":$(cat "$display_file")"
  export DISPLAY
  rm -f "$display_file"
}
