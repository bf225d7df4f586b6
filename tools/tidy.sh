#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over Quillet's sources,
# using the compile commands of the given build folder. A file that passed
# before is not checked again until it, a header or the checks change.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
cache="$build/tidy-passed"
mkdir -p "$cache"
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- 'src/*.cpp')
[ ${#files[@]} -eq 0 ] && exit 0
context=$( { cat .clang-tidy; git ls-files --cached --others --exclude-standard -- 'src/*.h' | xargs cat; } | sha1sum | cut -c1-40)
todo=()
for f in "${files[@]}"; do
  key=$( { echo "$context"; cat "$f"; } | sha1sum | cut -c1-40)
  [ -e "$cache/$key" ] || todo+=("$f $key")
done
status=0
if [ ${#todo[@]} -gt 0 ]; then
  printf '%s\n' "${todo[@]}" | xargs -P "$(nproc)" -L 1 bash -c \
    'clang-tidy -p "$0" --quiet "$1" 2>/dev/null && touch "$0/tidy-passed/$2"' "$build" || status=1
fi
if [ $status -ne 0 ]; then
  echo "clang-tidy: problems found (above)"
  exit 1
fi
echo "clang-tidy: ${#files[@]} files clean (${#todo[@]} checked now)"
