#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor under Wine with a Japanese locale.
set -euo pipefail
here=$(dirname "$0")
bash "$here/packages.sh"
bash "$here/build.sh" Tessaly TessalyCtrl
bash "$here/printer.sh"
bash "$here/wineprefix.sh"
source "$here/common.sh"
source "$here/display.sh"
tessaly_display
say "starting Tessaly.exe on $DISPLAY"
exec wine "$TESSALY_BUILD/Tessaly.exe" "$@"
