#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmark program under Wine:
# the 32-bit build where this machine runs it, the 64-bit build otherwise.
set -euo pipefail
here=$(dirname "$0")
bash "$here/packages.sh"
bash "$here/build.sh" tessaly_bench
bash "$here/printer.sh"
source "$here/common.sh"
bits=$(tessaly_preferred_bits)
bash "$here/wineprefix.sh" "$bits"
tessaly_bits "$bits"
source "$here/display.sh"
tessaly_display
trap '[ -n "${TESSALY_XVFB_PID:-}" ] && kill "$TESSALY_XVFB_PID" 2>/dev/null; true' EXIT
say "running the $bits-bit benchmark"
tessaly_wine "$TESSALY_OUT/tessaly_bench.exe" "$@"
