#!/usr/bin/env bash
# Includes point down the layers only: each folder lists the folders it must never include from.
set -euo pipefail
cd "$1"

declare -A forbidden=(
  [machine]="display services play shell hosts tools png harness tests bench"
  [display]="services play shell hosts tools png harness tests bench"
  [services]="play shell hosts tools png harness tests bench"
  [play]="shell hosts tools png harness tests bench"
  [shell]="hosts tools png harness tests bench"
  [hosts]="tools harness tests bench"
  [tools]="services shell hosts harness tests bench"
  [png]="machine display services play shell hosts tools harness tests bench"
  [harness]="tests bench"
  [bench]="tests"
)

failed=0
for folder in "${!forbidden[@]}"; do
  [ -d "$folder" ] || continue
  pattern=$(tr ' ' '|' <<<"${forbidden[$folder]}")
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($pattern)/" \
           --include='*.h' --include='*.cpp' "$folder" || true)
  if [ -n "$hits" ]; then
    echo "$folder/ includes from a folder it must not use (${forbidden[$folder]}):"
    echo "$hits"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "every include points down the layers"
exit "$failed"
