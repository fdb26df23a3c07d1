#!/usr/bin/env bash
# The clang-tidy profile of .clang-tidy (naming and a few checks for faults that compile) over
# every source of the program, its tools and the test harness, from a build's compile commands.
#   check_tidy.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2
cd "$source"
run=$(command -v run-clang-tidy || command -v run-clang-tidy-14)
mapfile -t files < <(git ls-files '*.cpp' 2>/dev/null | grep -E '^(machine|display|services|play|shell|hosts|tools|png|harness)/' ||
                     find machine display services play shell hosts tools png harness -name '*.cpp')
output=$("$run" -quiet -p "$build" -j "$(nproc)" "${files[@]}" 2>&1) && status=0 || status=$?
if [ "$status" -ne 0 ]; then
  grep -E 'error:|warning:' <<<"$output" | sed 's/\x1b\[[0-9;]*m//g' | sort -u
  exit 1
fi
echo "clang-tidy: ${#files[@]} files clean"
