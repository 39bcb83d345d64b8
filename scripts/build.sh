#!/usr/bin/env bash
# Configures (once) and builds Tessaly.exe, TessalyCtrl.dll, the tests and the benchmark.
set -euo pipefail
source "$(dirname "$0")/common.sh"
if [ ! -f "$TESSALY_BUILD/build.ninja" ]; then
  cmake -S "$TESSALY_ROOT" -B "$TESSALY_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$TESSALY_ROOT/cmake/toolchain-i686-mingw.cmake" >/dev/null
fi
cmake --build "$TESSALY_BUILD" -- ${TESSALY_JOBS:+-j$TESSALY_JOBS} "$@"
