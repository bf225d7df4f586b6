#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over Quillet's sources,
# using the compile commands of the given build folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- 'src/*.cpp')
[ ${#files[@]} -eq 0 ] && exit 0
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' 2>/dev/null
echo "clang-tidy: ${#files[@]} files clean"
