# Shared settings of the project's scripts; sourced, not run.
TESSALY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TESSALY_BUILD=${TESSALY_BUILD:-$TESSALY_ROOT/build}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine decodes videos through GStreamer (scripts/packages.sh). GStreamer's own
# motion JPEG decoder mixes up the colours of frames whose colours are not
# subsampled (4:4:4, as ffmpeg writes them from RGB pictures); its libav one
# decodes every form right, and is asked first.
export GST_PLUGIN_FEATURE_RANK=${GST_PLUGIN_FEATURE_RANK:-avdec_mjpeg:MAX}
if locale -a 2>/dev/null | grep -qi '^ja_JP\.utf8$'; then
  export LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8
fi
say() { echo "tessaly: $*"; }

# Both builds live side by side: $TESSALY_BUILD/x64 and $TESSALY_BUILD/x86, each
# with its own Wine prefix. tessaly_bits 64|32 selects one of them for what follows:
# TESSALY_OUT (its build folder), TESSALY_WINE (the Wine loader that runs it),
# WINEPREFIX and WINEARCH, and TESSALY_VIDEO_DECODES, which tells the tests
# whether that Wine decodes videos: the 64-bit one has the GStreamer plugins
# scripts/packages.sh installs, the 32-bit one none (see there).
tessaly_bits() {
  case "$1" in
    64) TESSALY_OUT=$TESSALY_BUILD/x64; TESSALY_WINE=/usr/lib/wine/wine64; export WINEARCH=win64
        export TESSALY_VIDEO_DECODES=1 ;;
    32) TESSALY_OUT=$TESSALY_BUILD/x86; TESSALY_WINE=/usr/lib/wine/wine; export WINEARCH=win32
        export TESSALY_VIDEO_DECODES=0 ;;
    *) say "unknown build '$1' (64 or 32)"; return 1 ;;
  esac
  export WINEPREFIX=$TESSALY_OUT/wine WINELOADER=$TESSALY_WINE
}

# Runs the build's Wine loader with "$@", its address space laid out without
# chance. The loader is a program of a fixed address, 0x7d000000, and the kernel
# places its heap by chance within a gigabyte above it: about once in five
# thousand starts the heap covers 0x7ffe0000, where a Windows program finds the
# system's shared data, and Wine refuses the start before the program's first
# instruction ("failed to map the shared user data: c0000018"). Laid out without
# chance, the heap follows the loader, far below. The programs it starts (the
# editor or the player a test runs, a video's look) inherit the layout.
tessaly_wine() {
  setarch "$(uname -m)" -R "$TESSALY_WINE" "$@"
}

# Whether this machine runs 32-bit programs: found by starting the 32-bit loader,
# since some kernels have 32-bit emulation switched off. TESSALY_BITS=64 makes the
# scripts behave as on such a machine.
tessaly_runs32() {
  [ "${TESSALY_BITS:-}" = 64 ] && return 1
  /usr/lib/wine/wine --version >/dev/null 2>&1
}

# The build the editor, the player and the benchmark run from: the 32-bit one where
# it runs, the 64-bit one otherwise.
tessaly_preferred_bits() {
  if tessaly_runs32; then echo 32; else echo 64; fi
}

# Tests run side by side, each in a slot of its own: a copy of the build's Wine prefix
# and an X display, so that no two running programs share a clipboard, a focus, the
# registry or a work folder. scripts/slots.sh makes them ($TESSALY_OUT/slots/N/wine and
# N/display). tessaly_take_slot takes the first free one and keeps it, through a lock
# held on TESSALY_SLOT_FD, until the caller ends; it fails when the build has no running slots.
tessaly_take_slot() {
  [ -d "$TESSALY_OUT/slots" ] || return 1
  local slot
  # Slots that were stopped keep their folders but no display: none to wait for.
  compgen -G "$TESSALY_OUT/slots/*/display" >/dev/null || return 1
  while :; do
    for slot in "$TESSALY_OUT"/slots/*; do
      [ -f "$slot/display" ] || continue
      exec {TESSALY_SLOT_FD}>"$slot/lock"
      if flock -n "$TESSALY_SLOT_FD"; then
        export WINEPREFIX=$slot/wine DISPLAY
        DISPLAY=$(cat "$slot/display")
        return 0
      fi
      exec {TESSALY_SLOT_FD}>&-
    done
    sleep 0.2
  done
}
