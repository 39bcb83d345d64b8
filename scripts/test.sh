#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test under Wine.
set -euo pipefail
here=$(dirname "$0")
bash "$here/packages.sh"
bash "$here/build.sh"
bash "$here/printer.sh"
bash "$here/wineprefix.sh"
source "$here/common.sh"
source "$here/display.sh"
tessaly_display
trap '[ -n "${TESSALY_XVFB_PID:-}" ] && kill "$TESSALY_XVFB_PID" 2>/dev/null; true' EXIT
cd "$TESSALY_BUILD"
ctest --output-on-failure -j "${TESSALY_TEST_JOBS:-2}" "$@"
