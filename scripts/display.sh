# Sourced: makes sure DISPLAY names a working X display, starting a private Xvfb if needed.
tessaly_display() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  local n
  for n in $(seq 91 199); do
    if [ -e "/tmp/.X$n-lock" ]; then
      # A lock whose server is gone is stale: clear it and use the number.
      local owner
      owner=$(tr -dc '0-9' < "/tmp/.X$n-lock" 2>/dev/null || true)
      if [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null; then continue; fi
      rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n" 2>/dev/null || continue
    fi
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    TESSALY_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    if xdpyinfo >/dev/null 2>&1; then
      say "no display found: started a private Xvfb on $DISPLAY"
      return 0
    fi
  done
  say "could not start Xvfb"; return 1
}
