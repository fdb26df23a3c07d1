#!/usr/bin/env bash
# The Windows build's tests, after a native build: the cross-built programs and unit tests run
# under Wine, in a Wine prefix of the build folder started once. Every unit test; every scenario
# of tests/scenarios for both programs, each output byte for byte against the golden files; the
# file dialog's save and load with the save folder given as a Windows path; and the native
# window tests on the Windows programs, on a virtual display: each program's main menu read
# back from the screen and compared with what its script host shows, and a session played in
# the window, saved, and replayed headless to the same end. Left out: the start without a
# display and the window's desktop entry name and icon, which are Linux's; and fullscreen, the system cursor following keypad moves and a
# scale too large for the desktop, which pass under Wine on the virtual display but not every
# time (Wine takes fullscreen at a mode of its own now and then, skips a cursor warp, or gives
# a window that cannot be read back). Wine must be installable: without it the tests fail,
# they are not skipped.
#   scripts/test-windows.sh [NATIVE_BUILD]   (default build/release: its image files and
#                                             game_window_test)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/release}
windows_build=${WINDOWS_BUILD:-build/windows}
[ -x "$native/bin/game_window_test" ] || {
  echo "no $native/bin/game_window_test: build the native tests first" >&2
  exit 2
}

if ! NATIVE_BUILD=$native WINDOWS_BUILD=$windows_build scripts/build-windows.sh --tests; then
  echo "FAILED: the Windows tests need Debian's mingw-w64 and wine64 and the sources of SDL2," \
       "libpng and zlib, which could not all be installed" >&2
  exit 1
fi
bin=$(realpath "$windows_build/bin")
wine=/usr/lib/wine/wine64
# No desktop menu entries; and no sound drivers, whose search for a sound card this machine has
# not would fill standard error: the game says once that the sound is off.
export WINEPREFIX=$(realpath "$windows_build")/wine-prefix WINEDEBUG=-all \
  WINEDLLOVERRIDES="winemenubuilder.exe=d;winealsa.drv,winepulse.drv,wineoss.drv=d"
# One server serves every run of the stage: in the foreground, as a child of this script, so
# that its time is counted with the stage's. It ends at once when a server of this prefix is
# running already, and that one serves. Wine's first start then makes the prefix.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver --foreground --persistent >/dev/null 2>&1 &
trap '/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; wait' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "--- making the Wine prefix"
  "$wine" wineboot --init >/dev/null 2>&1
fi
jobs=$(nproc)

echo "--- the unit tests under Wine"
failed=()
for test in "$bin"/*_test.exe "$bin"/*_tests.exe; do
  log=$windows_build/$(basename "$test" .exe).log
  if (cd "$bin" && "$wine" "$test" --gtest_brief=1 </dev/null >"$OLDPWD/$log" 2>&1); then
    echo "$(basename "$test"): $(grep -E '^\[  PASSED  \]' "$log")"
  else
    cat "$log"
    failed+=("$(basename "$test")")
  fi
done

# golden.sh runs a program by its path: each is a script that runs the .exe under Wine. With
# WINDOWS_SAVE_PATH set, its --save-dir . becomes the folder's Windows path: Wine's drive Z: is
# the root folder.
runners=$windows_build/wine-programs
mkdir -p "$runners"
programs=$(cut -d' ' -f1 "$bin/programs.txt")
# golden.sh tells what differs in an output with the native build's tool.
export GOLDEN_DIFF
GOLDEN_DIFF=$(realpath "$native/bin/golden_diff")
for program in $programs; do
  cat >"$runners/$program" <<RUNNER
#!/usr/bin/env bash
arguments=()
for argument in "\$@"; do
  if [ -n "\${WINDOWS_SAVE_PATH:-}" ] && [ "\$argument" = . ]; then
    argument=Z:\$(tr / '\\\\' <<<"\$PWD")
  fi
  arguments+=("\$argument")
done
exec $wine "$bin/$program.exe" "\${arguments[@]}"
RUNNER
  chmod +x "$runners/$program"
done

echo "--- the scenarios under Wine, every program"
scenario_failures=$windows_build/scenario-failures.log
: >"$scenario_failures"
for program in $programs; do
  for script in tests/scenarios/*.script; do
    echo "$program $(basename "$script" .script)"
  done
done | xargs -P "$jobs" -L 1 sh -c '
  tests/golden/golden.sh scenario "$0/$3" "$1" "$4" "$GOLDEN_DIFF" >"$2.$3.$4.log" 2>&1 ||
    { cat "$2.$3.$4.log"; echo "$3 $4" >>"$2"; }
  rm -f "$2.$3.$4.log"' "$runners" "$bin" "$scenario_failures"
scenarios=$(find tests/scenarios -name '*.script' | wc -l)
runs=$(($(wc -w <<<"$programs") * scenarios))
echo "$((runs - $(wc -l <"$scenario_failures"))) of $runs scenario runs match"
while read -r program name; do failed+=("scenario $name of $program"); done <"$scenario_failures"

echo "--- saving and loading through the file dialog in a Windows path"
for program in $programs; do
  WINDOWS_SAVE_PATH=1 tests/golden/golden.sh scenario "$runners/$program" "$bin" \
    file_dialog_save_and_load "$GOLDEN_DIFF" ||
    failed+=("the file dialog in a Windows path, $program")
done

echo "--- the window tests under Wine on a virtual display"
if ! GAME_TEST_RUNNER=$wine GAME_TEST_EGA_PROGRAM=$bin/game-ega.exe \
  GAME_TEST_CGA_PROGRAM=$bin/game-cga.exe \
  "$native/bin/game_window_test" --gtest_brief=1 \
  --gtest_filter='Programs/BothProgramsWindow.TheMainMenu*:RecordedSession.*'; then
  failed+=("the window under Wine")
fi

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED under Wine: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "Windows build: every test passes under Wine"
