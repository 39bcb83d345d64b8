#!/usr/bin/env bash
# Installs what is missing, builds both builds, and runs every test under Wine:
# always on the 64-bit build, and on the 32-bit build where this machine runs it.
set -euo pipefail
here=$(dirname "$0")
bash "$here/packages.sh"
bash "$here/build.sh"
bash "$here/printer.sh"
source "$here/common.sh"
source "$here/display.sh"
tessaly_display
trap '[ -n "${TESSALY_XVFB_PID:-}" ] && kill "$TESSALY_XVFB_PID" 2>/dev/null; true' EXIT
runs=(64)
if tessaly_runs32; then runs+=(32); else say "this machine runs no 32-bit programs: testing the 64-bit build only"; fi
status=0
for bits in "${runs[@]}"; do
  bash "$here/wineprefix.sh" "$bits"
  tessaly_bits "$bits"
  say "testing the $bits-bit build"
  (cd "$TESSALY_OUT" && ctest --output-on-failure -j "${TESSALY_TEST_JOBS:-2}" "$@") || status=1
done
exit $status
