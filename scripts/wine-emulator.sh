#!/usr/bin/env bash
# CTest runs every test program through this: the first argument names the build
# (64 or 32), the rest is the program and its arguments, run by that build's Wine
# loader with its prefix and the project's locale.
source "$(dirname "$0")/common.sh"
tessaly_bits "$1"
shift
exec "$TESSALY_WINE" "$@"
