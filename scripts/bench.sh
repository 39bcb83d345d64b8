#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmark program under Wine.
set -euo pipefail
here=$(dirname "$0")
bash "$here/packages.sh"
bash "$here/build.sh" tessaly_bench
bash "$here/printer.sh"
bash "$here/wineprefix.sh"
source "$here/common.sh"
source "$here/display.sh"
tessaly_display
trap '[ -n "${TESSALY_XVFB_PID:-}" ] && kill "$TESSALY_XVFB_PID" 2>/dev/null; true' EXIT
wine "$TESSALY_BUILD/tessaly_bench.exe" "$@"
