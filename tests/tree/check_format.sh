#!/usr/bin/env bash
# Every C++ file is formatted with the project's clang-format style.
set -euo pipefail
cd "$1"
files=$(git ls-files '*.h' '*.cpp' 2>/dev/null || find . -name '*.h' -o -name '*.cpp')
[ -z "$files" ] && exit 0
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files
echo "all files formatted"
