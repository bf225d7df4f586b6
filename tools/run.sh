#!/usr/bin/env bash
# Installs what is missing, builds Quillet and starts it; arguments are
# passed on to the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/deps.sh
install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_TESTS=OFF -DQUILLET_BENCH=OFF >/dev/null
fi
cmake --build build --target quillet -j"$(nproc)"
exec build/quillet "$@"
