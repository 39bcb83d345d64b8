#!/usr/bin/env bash
# CTest runs every test program through this: the first argument names the build
# (64 or 32), the rest is the program and its arguments, run by that build's Wine
# loader with the project's locale, in a free slot of the build when it has slots
# (scripts/slots.sh), otherwise in its own prefix on the current display.
source "$(dirname "$0")/common.sh"
tessaly_bits "$1"
shift
if tessaly_take_slot; then
  # The lock stays with this script: Wine and the server it starts do not inherit it.
  "$TESSALY_WINE" "$@" {TESSALY_SLOT_FD}>&-
  exit $?
fi
exec "$TESSALY_WINE" "$@"
