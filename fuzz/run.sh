#!/bin/sh
# Builds a fuzz target with clang in a build folder of its own and runs it
# for a fixed time (60 s unless given) over its seed corpus: the RTF one, or
# the .docx and .odt one when the second argument is "office". A crash makes
# this script fail; the input that caused it is printed and kept, and goes
# to tests/rtf/fixtures/hostile/ once fixed. Needs clang and libclang-rt-dev.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
target=fuzz_${2:-rtf}
case "$target" in
fuzz_rtf) corpus="$here/corpus" dict="-dict=$here/rtf.dict" ;;
fuzz_office) corpus="$here/corpus-office" dict="" ;;
*) echo "fuzz: no target $target" >&2; exit 2 ;;
esac
build=${QUILLET_FUZZ_BUILD:-$here/../build-fuzz}
artifacts=${QUILLET_FUZZ_ARTIFACTS:-$build/artifacts}

generator=
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
# shellcheck disable=SC2086
cmake -S "$here" -B "$build" $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target "$target" --parallel

# New inputs go to a scratch folder, so the committed corpus stays as it is.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
export QT_QPA_PLATFORM=offscreen
status=0
# shellcheck disable=SC2086
"$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 $dict -artifact_prefix="$artifacts/" \
    -print_final_stats=1 "$work" "$corpus" || status=$?
if [ "$status" -ne 0 ]; then
    for f in "$artifacts"/*; do
        [ -f "$f" ] || continue
        echo "fuzz: failing input $f (base64):"
        base64 "$f"
    done
    echo "fuzz: FAILED"
    exit "$status"
fi
echo "fuzz: no failure in $seconds s"
