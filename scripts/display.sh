# Sourced: X displays for the program and its tests.

# Starts an Xvfb on the first free display number from 91 on: sets
# TESSALY_XVFB_DISPLAY and TESSALY_XVFB_PID. Two builds making their slots at
# once would both find a number free and share one display (the second server
# ends, the first answers both): the choice is made under a machine-wide lock.
tessaly_start_xvfb() {
  local lock status
  exec {lock}>"/tmp/.tessaly-xvfb.lock"
  flock "$lock"
  status=0
  tessaly_start_xvfb_locked || status=$?
  exec {lock}>&-
  return $status
}

tessaly_start_xvfb_locked() {
  local n
  for n in $(seq 91 199); do
    if [ -e "/tmp/.X$n-lock" ]; then
      # A lock whose server is gone is stale: clear it and use the number.
      local owner
      owner=$(tr -dc '0-9' < "/tmp/.X$n-lock" 2>/dev/null || true)
      if [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null; then continue; fi
      rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n" 2>/dev/null || continue
    fi
    # The server must not keep the lock: it lives on after the choice.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 {lock}>&- &
    TESSALY_XVFB_PID=$!
    TESSALY_XVFB_DISPLAY=":$n"
    for _ in $(seq 50); do DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    # The server answering must be ours.
    if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && kill -0 "$TESSALY_XVFB_PID" 2>/dev/null; then return 0; fi
    kill "$TESSALY_XVFB_PID" 2>/dev/null || true
  done
  say "could not start Xvfb"; return 1
}

# Makes sure DISPLAY names a working X display, starting a private Xvfb if needed.
tessaly_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  tessaly_start_xvfb || return 1
  export DISPLAY=$TESSALY_XVFB_DISPLAY
  say "no display found: started a private Xvfb on $DISPLAY"
}
