#!/usr/bin/env bash
# Golden runs: every script of tests/scenarios is run headless by each program, and the hashes
# of what it wrote (screenshots, state dumps, records, saved games, the sound log) and its exit
# status are compared with NAME.golden in the program's golden folder (tests/golden/ for
# game-ega, tests/golden/cga/ for game-cga). Each program's generated image files are compared
# with artwork.golden there the same way. The programs, their golden folders and their image
# files are the build's list, programs.txt beside the image files (cmake/programs.cmake).
#
#   golden.sh scenario PROGRAM ARTWORK_DIR NAME   check one scenario
#   golden.sh replay PROGRAM ARTWORK_DIR NAME     record one scenario with --record-script,
#                                                 replay the recording, check the replay
#   golden.sh artwork PROGRAM ARTWORK_DIR         check the image files of a program
#   golden.sh bless BUILD_DIR                     write every golden file anew from that build
#
# On a mismatch the outputs are kept, and the difference of the two manifests names every
# output that changed, appeared or went missing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
scenarios=$root/tests/scenarios

# The row of a program (its path or its name) in the list in ARTWORK_DIR: its golden folder,
# then the patterns of its image files.
program_row() {
  local name
  name=$(basename "$1")
  while read -r row_name row; do
    [ "$row_name" = "$name" ] && { echo "$row"; return 0; }
  done <"$2/programs.txt"
  echo "no $name in $2/programs.txt" >&2
  return 1
}

# Where the golden files of a program are: golden_dir PROGRAM ARTWORK_DIR.
golden_dir() {
  local row
  row=$(program_row "$1" "$2")
  echo "$root/${row%% *}"
}

# The manifest of a script's run: its exit status, then one "SHA256  FILE" line per output.
# Arguments after the fourth go to the program.
run_manifest() {
  local program=$1 artwork=$2 script=$3 out=$4
  shift 4
  local status=0
  (cd "$out" && "$program" --script "$script" --data "$artwork" \
    --save-dir . --sound-log sound.log "$@" >stdout.txt 2>stderr.txt) || status=$?
  echo "exit $status"
  (cd "$out" && find . -type f ! -name stdout.txt ! -name stderr.txt -printf '%P\n' |
    LC_ALL=C sort | while IFS= read -r file; do sha256sum "$file"; done)
}

# The image files of a program, the patterns of its row: NAME.img for game-ega; NAME.cmg,
# logo.cga, swap.cga for game-cga.
artwork_manifest() {
  local row fields patterns=() pattern
  row=$(program_row "$1" "$2")
  read -ra fields <<<"$row"
  for pattern in "${fields[@]:1}"; do
    [ ${#patterns[@]} -eq 0 ] || patterns+=(-o)
    patterns+=(-name "$pattern")
  done
  (cd "$2" && find . -maxdepth 1 -type f \( "${patterns[@]}" \) -printf '%P\n' | LC_ALL=C sort |
    while IFS= read -r file; do sha256sum "$file"; done)
}

compare() {
  local expected=$1 actual=$2 kept=$3
  if [ ! -f "$expected" ]; then
    echo "no golden file $expected; bless it (tests/golden/README.md)" >&2
    return 1
  fi
  if ! diff -u --label "golden $(basename "$expected")" --label "this build" "$expected" \
    "$actual"; then
    echo "outputs kept in $kept; if the change is intended, bless it (tests/golden/README.md)" >&2
    return 1
  fi
}

case ${1:-} in
  scenario)
    program=$(realpath "$2") artwork=$(realpath "$3") name=$4
    out=$(mktemp -d "${TMPDIR:-/tmp}/golden-$name.XXXXXX")
    run_manifest "$program" "$artwork" "$scenarios/$name.script" "$out" >"$out.manifest"
    if compare "$(golden_dir "$program" "$artwork")/$name.golden" "$out.manifest" "$out"; then
      rm -rf "$out" "$out.manifest"
    else
      exit 1
    fi
    ;;
  replay)
    # The recording of a scenario replays to the same outputs, byte for byte.
    program=$(realpath "$2") artwork=$(realpath "$3") name=$4
    recording=$(mktemp "${TMPDIR:-/tmp}/recording-$name.XXXXXX")
    first=$(mktemp -d "${TMPDIR:-/tmp}/recorded-$name.XXXXXX")
    run_manifest "$program" "$artwork" "$scenarios/$name.script" "$first" \
      --record-script "$recording" >/dev/null
    out=$(mktemp -d "${TMPDIR:-/tmp}/replayed-$name.XXXXXX")
    run_manifest "$program" "$artwork" "$recording" "$out" >"$out.manifest"
    if compare "$(golden_dir "$program" "$artwork")/$name.golden" "$out.manifest" "$out"; then
      rm -rf "$out" "$out.manifest" "$first" "$recording"
    else
      echo "the recording is $recording" >&2
      exit 1
    fi
    ;;
  artwork)
    manifest=$(mktemp "${TMPDIR:-/tmp}/golden-artwork.XXXXXX")
    artwork_manifest "$2" "$3" >"$manifest"
    compare "$(golden_dir "$2" "$3")/artwork.golden" "$manifest" "$3"
    rm -f "$manifest"
    ;;
  bless)
    build=$(cd "$2" && pwd)
    mapfile -t programs < <(cut -d' ' -f1 "$build/bin/programs.txt")
    for program in "${programs[@]}"; do
      [ -x "$build/bin/$program" ] || { echo "no $build/bin/$program: build first" >&2; exit 2; }
    done
    # The whole-game scenarios of every board hold the moves the rules choose on their deals:
    # write them first.
    GAME_BLESS=1 "$build/bin/shell_scenario_tests" \
      --gtest_filter='*WholeGame*:*HexagonGame*:*TriangleGame*' >/dev/null
    for program in "${programs[@]}"; do
      dir=$(golden_dir "$program" "$build/bin")
      mkdir -p "$dir"
      for script in "$scenarios"/*.script; do
        name=$(basename "$script" .script)
        out=$(mktemp -d "${TMPDIR:-/tmp}/golden-$name.XXXXXX")
        run_manifest "$build/bin/$program" "$build/bin" "$script" "$out" >"$dir/$name.golden"
        rm -rf "$out"
      done
      for golden in "$dir"/*.golden; do
        name=$(basename "$golden" .golden)
        [ "$name" = artwork ] || [ -f "$scenarios/$name.script" ] || rm -f "$golden"
      done
      artwork_manifest "$program" "$build/bin" >"$dir/artwork.golden"
    done
    (cd "$here/../.." && git status --short -- tests/golden tests/scenarios)
    ;;
  *)
    sed -n '2,12p' "$0" >&2
    exit 2
    ;;
esac
