#!/usr/bin/env bash
# tools/previews/take.sh PROGRAM ARTWORK_DIR OUT_DIR
# Runs every preview script of this folder in PROGRAM on the script host, with the image files of
# ARTWORK_DIR, and leaves their screenshots in OUT_DIR: the game's own screens, drawn by the game.
# The game saved by a script goes into a folder of its own that is removed afterwards.
set -euo pipefail
program=$(realpath "$1")
artwork=$(realpath "$2")
mkdir -p "$3"
out=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
cd "$out"
for script in "$here"/*.script; do
  "$program" --script "$script" --data "$artwork" --save-dir "$saves"
done
