#!/usr/bin/env bash
# CTest runs every test program through this: Wine with the project's prefix and locale.
source "$(dirname "$0")/common.sh"
exec wine "$@"
