#!/usr/bin/env bash
# Installs what is missing, builds both builds, and runs every test under Wine:
# always on the 64-bit build, and on the 32-bit build where this machine runs it.
# The tests run side by side in slots (scripts/slots.sh), as many as
# TESSALY_TEST_JOBS (by default the number of cores). Arguments go to ctest.
# Ends with the slowest cases of each test program and the minutes each step took.
set -euo pipefail
here=$(dirname "$0")
source "$here/common.sh"
steps=()
step_start=$(date +%s)
# Records the minutes since the last step under the given name.
step_done() {
  local now
  now=$(date +%s)
  steps+=("$(printf '%-28s %5.1f min' "$1" "$(awk -v s=$((now - step_start)) 'BEGIN { print s / 60 }')")")
  step_start=$now
}
summary() {
  local status=$? line
  # A run ended early takes the 32-bit programs' build (a process group of its
  # own) with it.
  [ -z "${programs32_pid:-}" ] || kill -- "-$programs32_pid" 2>/dev/null || true
  [ -z "${programs32_log:-}" ] || rm -f "$programs32_log"
  [ ${#steps[@]} -gt 0 ] || return $status
  step_start=$start
  step_done "in all"
  say "time taken:"
  for line in "${steps[@]}"; do echo "  $line"; done
  return $status
}
trap summary EXIT
start=$step_start

bash "$here/packages.sh"
step_done "packages"
runs=(64)
if tessaly_runs32; then runs+=(32); else say "this machine runs no 32-bit programs: testing the 64-bit build only"; fi
TESSALY_BUILD_BITS=64 bash "$here/build.sh"
step_done "64-bit build"
# The 32-bit build is built whole where it is tested. Elsewhere its two programs
# are built all the same, since the checks of both builds' programs read their
# files (imports and import slots; the tests labelled both_builds): they are
# built while the 64-bit build's tests run, at the lowest priority, so that
# they take only the time those tests leave (much of it is spent waiting for
# windows and videos), and those checks run once they are there.
programs32_pid=
if [ ${#runs[@]} -gt 1 ]; then
  TESSALY_BUILD_BITS=32 bash "$here/build.sh"
  step_done "32-bit build"
else
  programs32_log=$(mktemp)
  TESSALY_BUILD_BITS=32 setsid nice -n 19 bash "$here/build.sh" Tessaly TessalyCtrl >"$programs32_log" 2>&1 &
  programs32_pid=$!
fi
bash "$here/printer.sh"
jobs=${TESSALY_TEST_JOBS:-$(nproc)}
# The fuzz pass runs alone, before every other test (see fuzz/CMakeLists.txt): it
# reads its inputs in as many processes side by side as the run has jobs, so that
# no core waits for it.
export TESSALY_FUZZ_WORKERS=${TESSALY_FUZZ_WORKERS:-$jobs}
status=0
for bits in "${runs[@]}"; do
  bash "$here/wineprefix.sh" "$bits"
  bash "$here/slots.sh" "$bits" "$jobs"
  tessaly_bits "$bits"
  rm -rf "$TESSALY_OUT/test-times"
  say "testing the $bits-bit build, $jobs at a time"
  last_step="$bits-bit tests"
  if [ -z "$programs32_pid" ]; then
    (cd "$TESSALY_OUT" && ctest --output-on-failure -j "$jobs" "$@") || status=1
  else
    last_step="checks of both builds"
    (cd "$TESSALY_OUT" && ctest --output-on-failure -j "$jobs" -LE both_builds "$@") || status=1
    step_done "$bits-bit tests"
    say "waiting for the 32-bit programs, built meanwhile"
    programs32_status=0
    wait "$programs32_pid" || programs32_status=$?
    programs32_pid=
    cat "$programs32_log"
    step_done "32-bit programs (the rest)"
    if [ "$programs32_status" -ne 0 ]; then
      say "the 32-bit programs did not build"
      status=1
    else
      (cd "$TESSALY_OUT" && ctest --output-on-failure -j "$jobs" -L both_builds "$@") || status=1
    fi
  fi
  bash "$here/slots.sh" "$bits" stop
  bash "$here/slowest.sh" "$TESSALY_OUT/test-times" 20 || true
  step_done "$last_step"
done
exit $status
