#!/usr/bin/env bash
# Coverage-guided fuzzing with libFuzzer: a clang build of the fuzz targets (tests/fuzz) and the
# libraries they need, with AddressSanitizer and UndefinedBehaviorSanitizer, in build/fuzz.
#
#   scripts/fuzz.sh NAME SECONDS [OPTION...]          build, then run target NAME for SECONDS
#   scripts/fuzz.sh --build                           build every target and the seeds only
#   scripts/fuzz.sh --built BUILD NAME SECONDS [OPTION...]   run from a built tree (CTest)
#
# NAME is one of record, sheet, script, name_list. The OPTIONs go to libFuzzer (-jobs=4,
# -only_ascii=1, ...). What a run finds new is kept in BUILD/fuzz-corpus/NAME, beside the seeds
# it starts from; an input that breaks a target is written to BUILD/fuzz-crashes/NAME/ and the
# run fails. Rerun one with BUILD/bin/fuzz_NAME FILE.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
compiler=clang++-14

build() {
  local dir=$1
  "$source_dir/scripts/install-deps.sh" --tests
  cmake -S "$source_dir" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_FUZZ=ON -DGAME_SANITIZE=OFF -DGAME_TESTS=OFF \
    -DGAME_BENCHMARKS=OFF >/dev/null
  ninja -C "$dir" fuzz_targets
}

run() {
  local dir name=$2 seconds=$3
  dir=$(cd "$1" && pwd)
  shift 3
  local seeds max_len options=()
  case $name in
    record) seeds=$dir/tests/fuzz/seeds/record max_len=8192 ;;
    sheet) seeds=$dir/tests/fuzz/seeds/sheet max_len=36000 ;;
    script)
      seeds=$source_dir/tests/scenarios max_len=16384
      options+=(-dict="$source_dir/tests/fuzz/script.dict")
      ;;
    name_list) seeds=$source_dir/tests/fuzz/names max_len=4096 ;;
    *)
      echo "no fuzz target $name (record, sheet, script, name_list)" >&2
      exit 2
      ;;
  esac
  local corpus=$dir/fuzz-corpus/$name crashes=$dir/fuzz-crashes/$name
  mkdir -p "$corpus" "$crashes"
  # Leaks are not what these targets look for, and checking for them at every exit is slow.
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "$dir/bin/fuzz_$name" -max_total_time="$seconds" \
    -max_len="$max_len" -timeout=20 -print_final_stats=1 -artifact_prefix="$crashes/" \
    "${options[@]}" "$@" "$corpus" "$seeds"
}

case ${1:-} in
  --build) build "$source_dir/build/fuzz" ;;
  --built)
    [ $# -ge 4 ] || { sed -n '5,7p' "$0" >&2; exit 2; }
    shift
    run "$@"
    ;;
  '' | -*)
    sed -n '2,12p' "$0" >&2
    exit 2
    ;;
  *)
    [ $# -ge 2 ] || { sed -n '5,7p' "$0" >&2; exit 2; }
    build "$source_dir/build/fuzz"
    run "$source_dir/build/fuzz" "$@"
    ;;
esac
