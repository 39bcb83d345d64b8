#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor under Wine with a Japanese
# locale: the 32-bit build where this machine runs it, the 64-bit build otherwise.
set -euo pipefail
here=$(dirname "$0")
bash "$here/packages.sh"
bash "$here/build.sh" Tessaly TessalyCtrl
bash "$here/printer.sh"
source "$here/common.sh"
bits=$(tessaly_preferred_bits)
bash "$here/wineprefix.sh" "$bits"
tessaly_bits "$bits"
source "$here/display.sh"
tessaly_display
# A document named by its Linux path is handed over by its Windows path: the
# program reads an argument beginning with "/" as a switch and would start
# with a new document.
args=()
for arg in "$@"; do
  if [ -e "$arg" ]; then
    args+=("$(tessaly_wine winepath -w "$(realpath "$arg")" 2>/dev/null)")
  elif [[ "$arg" == /* ]]; then
    say "no such file: $arg"
    exit 1
  else
    args+=("$arg")
  fi
done
say "starting the $bits-bit Tessaly.exe on $DISPLAY"
tessaly_wine "$TESSALY_OUT/Tessaly.exe" "${args[@]}"
