#!/bin/sh
# Builds the RTF fuzz target with clang in a build folder of its own and runs
# it for a fixed time (60 s unless given) over the seed corpus. A crash makes
# this script fail; the input that caused it is printed and kept, and goes
# to tests/rtf/fixtures/hostile/ once fixed. Needs clang and libclang-rt-dev.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
build=${QUILLET_FUZZ_BUILD:-$here/../build-fuzz}
artifacts=${QUILLET_FUZZ_ARTIFACTS:-$build/artifacts}

generator=
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
# shellcheck disable=SC2086
cmake -S "$here" -B "$build" $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_rtf --parallel

# New inputs go to a scratch folder, so the committed corpus stays as it is.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
export QT_QPA_PLATFORM=offscreen
status=0
"$build/fuzz_rtf" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -dict="$here/rtf.dict" -artifact_prefix="$artifacts/" \
    -print_final_stats=1 "$work" "$here/corpus" || status=$?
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
