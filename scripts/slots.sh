#!/usr/bin/env bash
# Makes N test slots for one build (64 or 32): copies of its Wine prefix, each with an
# Xvfb of its own, in $TESSALY_OUT/slots. Usage: bash scripts/slots.sh 64|32 N
# Prints the Xvfb process ids; `bash scripts/slots.sh 64|32 stop` ends the slots' Wine
# servers and displays.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
source "$here/display.sh"
tessaly_bits "$1"
slots=$TESSALY_OUT/slots
base=$WINEPREFIX
stop() {
  local slot pid
  for slot in "$slots"/*; do
    [ -d "$slot/wine" ] && WINEPREFIX=$slot/wine /usr/lib/wine/wineserver -k 2>/dev/null || true
    if [ -f "$slot/xvfb" ]; then
      pid=$(cat "$slot/xvfb")
      kill "$pid" 2>/dev/null || true
      # Gone before its number is taken again: a server still closing answers
      # on its display, and a new one started there would end at once.
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      rm -f "$slot/xvfb" "$slot/display"
    fi
  done
}
if [ "$2" = stop ]; then
  [ -d "$slots" ] && stop
  exit 0
fi
[ -d "$slots" ] && stop
rm -rf "$slots"
/usr/lib/wine/wineserver -w
# Copies the prefix $1 to $2. The system's programs and libraries, most of its size,
# are only ever read: they are linked, not copied.
copy_prefix() {
  local big=(drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs) d
  mkdir -p "$2"
  (cd "$1" && tar "${big[@]/#/--exclude=./}" -cf - .) | (cd "$2" && tar -xf -)
  for d in "${big[@]}"; do
    [ -d "$1/$d" ] && cp -al "$1/$d" "$2/$d"
  done
  return 0
}
# No window manager runs on a slot's display. Wine is told so: a window it
# thinks managed waits, each time it is hidden (a dialog closing), two seconds
# for the manager's answer that never comes.
unmanaged() {
  printf '\n[Software\\\\Wine\\\\X11 Driver] %s\n"Managed"="N"\n' "$(date +%s)" >> "$1/user.reg"
}
for n in $(seq "$2"); do
  mkdir -p "$slots/$n"
  copy_prefix "$base" "$slots/$n/wine"
  unmanaged "$slots/$n/wine"
  tessaly_start_xvfb
  echo "$TESSALY_XVFB_DISPLAY" > "$slots/$n/display"
  echo "$TESSALY_XVFB_PID" > "$slots/$n/xvfb"
done
say "made $2 test slots in $slots"
