#!/usr/bin/env bash
# Configures (once) and builds both builds, x86_64 and i686, each in its own folder:
# Tessaly.exe, TessalyCtrl.dll, the tests and the benchmark. Arguments name targets;
# TESSALY_BUILD_BITS=64 (or 32) builds only that build.
set -euo pipefail
source "$(dirname "$0")/common.sh"
for bits in ${TESSALY_BUILD_BITS:-64 32}; do
  tessaly_bits "$bits"
  if [ ! -f "$TESSALY_OUT/build.ninja" ]; then
    arch=x86_64; [ "$bits" = 32 ] && arch=i686
    cmake -S "$TESSALY_ROOT" -B "$TESSALY_OUT" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTESSALY_BITS="$bits" \
      -DCMAKE_TOOLCHAIN_FILE="$TESSALY_ROOT/cmake/toolchain-$arch-mingw.cmake" >/dev/null
  fi
  say "building the $bits-bit build in $TESSALY_OUT"
  cmake --build "$TESSALY_OUT" -- ${TESSALY_JOBS:+-j$TESSALY_JOBS} "$@"
done
