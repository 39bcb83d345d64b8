#!/usr/bin/env bash
# CTest runs every test program through this: the first argument names the build
# (64 or 32), the rest is the program and its arguments, run by that build's Wine
# loader with the project's locale, in a free slot of the build when it has slots
# (scripts/slots.sh), otherwise in its own prefix on the current display.
# Each run in a slot adds a line to test-times/runs.log: when it asked for a slot,
# when it got one, when the program ended, the slot, the shard and the program.
source "$(dirname "$0")/common.sh"
tessaly_bits "$1"
shift
asked=$(date +%s.%N)
# The program's output goes through a file of its own, shown when it ends. The
# processes Wine starts on the way (its desktop, services, a print spooler)
# inherit the program's output: left on CTest's pipe they would keep the test
# running, and its place taken, for as long as they live.
output=$(mktemp "${TMPDIR:-/tmp}/tessaly-output.XXXXXX")
show_output() {
  cat "$output"
  rm -f "$output"
}
# The GoogleTest report the program writes last, if it was asked for one.
report=
for arg in "$@"; do
  case "$arg" in --gtest_output=xml:Z:*) report=${arg#--gtest_output=xml:Z:} ;; esac
done
# Runs the program once in the build's own prefix; sets status.
run_in_prefix() {
  status=0
  tessaly_wine "$@" >"$output" 2>&1 || status=$?
}
# Whether this run's report is written whole.
report_whole() {
  [ -n "$report" ] && [ -f "$report" ] && [ "$(stat -c %Y "$report")" -ge "${got%.*}" ] &&
    grep -q '</testsuites>' "$report"
}
# The result its report gives: 0 when no case failed.
report_status() {
  grep -q '<testsuites [^>]*failures="0"[^>]*errors="0"' "$report"
}
# Runs the program once in the slot taken; sets status.
run_in_slot() {
  got=$(date +%s.%N)
  status=
  # The lock stays with this script: Wine and the server it starts do not inherit it.
  tessaly_wine "$@" {TESSALY_SLOT_FD}>&- >"$output" 2>&1 &
  program=$!
  # A program whose report is written whole has run all its cases; one that then does
  # not end within a grace time is ended with its slot's Wine server, and its report
  # gives the result. Without this a stuck exit would hold a slot, and CI, for as long
  # as CTest's time-out.
  grace=60 finished=
  while kill -0 "$program" 2>/dev/null; do
    if [ -z "$finished" ] && report_whole; then
      finished=$(date +%s)
    fi
    if [ -n "$finished" ] && [ $(( $(date +%s) - finished )) -ge $grace ]; then
      say "${1##*/} wrote its report but had not ended ${grace} s later: ending it"
      /usr/lib/wine/wineserver -k 2>/dev/null
      kill -9 "$program" 2>/dev/null
      wait "$program" 2>/dev/null
      status=1
      report_status && status=0
      break
    fi
    sleep 0.5
  done
  [ -n "$status" ] || { wait "$program"; status=$?; }
  # On a loaded machine a program has been seen ended by SIGKILL on its way out,
  # its report already written whole: the report gives the result.
  if [ "$status" = 137 ] && report_whole; then
    say "${1##*/} was ended by a signal after writing its report: its report gives the result"
    status=1
    report_status && status=0
  fi
}
# A test program makes this file before anything else of its own runs
# (tests/common/test_main.cpp). A run that failed without it was refused by the
# platform before the program's first instruction, and the program is started
# again; one that began is never started again, whatever its result.
began=$(mktemp -u "${TMPDIR:-/tmp}/tessaly-began.XXXXXX")
export TESSALY_BEGAN_MARK="Z:${began//\//\\}"
runner=run_in_prefix
tessaly_take_slot && runner=run_in_slot
for attempt in 1 2 3; do
  rm -f "$began"
  "$runner" "$@"
  if [ "$status" != 0 ] && [ -n "$report" ] && [ ! -e "$began" ] && [ "$attempt" -lt 3 ]; then
    show_output
    say "${1##*/} was refused by the platform before its first instruction: starting it again"
    output=$(mktemp "${TMPDIR:-/tmp}/tessaly-output.XXXXXX")
    continue
  fi
  break
done
rm -f "$began"
show_output
[ "$runner" = run_in_slot ] || exit "$status"
log=$TESSALY_OUT/test-times/runs.log
mkdir -p "${log%/*}"
printf '%s %s %s %s %s %s\n' "$asked" "$got" "$(date +%s.%N)" "${WINEPREFIX%/wine}" \
  "${GTEST_SHARD_INDEX:--}" "${1##*/}" >> "$log"
exit "$status"
