#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every check:
# the test suite, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, formatting, clang-tidy and the RTF fuzzer.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/deps.sh
install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

step() { printf '\n=== %s\n' "$*"; }

# A build folder configured without tests (tools/run.sh makes one) would let
# CTest find nothing to run; every option the checks rely on is named on each
# configure, and a folder whose cache still says otherwise stops the run.
require_tests() {
  if ! grep -qx 'QUILLET_TESTS:BOOL=ON' "$1/CMakeCache.txt" 2>/dev/null; then
    echo "$1 is configured without tests (QUILLET_TESTS is not ON)" >&2
    exit 1
  fi
}

step "formatting"
tools/format.sh --check

step "build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_WERROR=ON \
  -DQUILLET_TESTS=ON -DQUILLET_BENCH=ON -DQUILLET_SANITIZE=OFF -DQUILLET_FUZZ=OFF >/dev/null
require_tests build
cmake --build build -j"$jobs"

step "tests"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs" --timeout 600

step "build with sanitizers"
# -O1 with line tables only (-g1): quick to build, still fast to run, and enough
# for readable sanitizer reports.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DQUILLET_SANITIZE=ON \
  -DQUILLET_WERROR=ON -DQUILLET_TESTS=ON -DQUILLET_BENCH=OFF -DQUILLET_FUZZ=OFF >/dev/null
require_tests build-asan
cmake --build build-asan -j"$jobs"

step "tests with sanitizers"
# Leak reports are off: Qt and fontconfig keep caches alive to the end of the
# process by design, which would drown out anything of ours.
ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs" --timeout 900 -LE interop

step "clang-tidy"
tools/tidy.sh build

if [ -x fuzz/run.sh ]; then
  step "fuzzing"
  fuzz/run.sh
fi

step "all checks passed"
