#!/usr/bin/env bash
# Fuzzing pass: the program writes seed documents, portable shows, slide
# clipboard files, drops and pictures, makes damaged
# variants of them with a fixed seed (counts, lengths and cells at extreme
# values, counts near 2^31 and 2^32 and products and sums of them that wrap
# 32 bits, truncations, flipped bits, swapped sections, random bytes behind the
# signature, hostile pictures, damaged cabinets and member names; metafiles
# whose placeable header also reads as a tag and a length, metafiles with
# hostile records, TIFFs with damaged directories in both byte orders or past
# the size limits, GIFs without colour tables, at the screen limit or of many
# frames; cells of records at the extremes of positions, sizes, widths,
# angles and shape parameters; metafiles written record by record from tables
# of the records, with coordinates, mappings and parameter words at the
# extremes and records cut short), then one process reads every variant through
# the stream reader, the cabinet reader, the show package reader, the slide
# clipboard reader, the drop decoders and the picture loaders, and draws
# what they accept (the slides through the slide renderer, the pictures and
# GIFs as the player does, the interlude through its transition), with a
# watchdog for hangs, for inputs that take the process past 1 GB of memory,
# and for metafiles that play and slides that draw for seconds.
# Usage: bash scripts/fuzz.sh [count=3000] [seed=21] [folder] [build: 64 or 32]
# With TESSALY_FUZZ_GO_ON=1 a crash or hang is noted and the pass goes on
# from the next input (for long passes); the exit status is still non-zero.
# TESSALY_FUZZ_WORKERS=N reads the inputs in N processes side by side.
# TESSALY_FUZZ_READER=stream|cabinet|package|clipboard|drop|picture makes only
# inputs for that reader (all kinds mixed by default), so that a long pass can
# give each reader its own count; TESSALY_FUZZ_READER=metafile makes only
# metafiles written record by record, as pictures alone.
# (the folder defaults to fuzz-pass in the build's folder; the build to the one
# the editor runs from here)
# Exit 0 when no input crashed, hung, took more than 1 GB or broke a reader's
# promise.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
count=${1:-3000}
seed=${2:-21}
tessaly_bits "${4:-$(tessaly_preferred_bits)}"
work=${3:-$TESSALY_OUT/fuzz-pass}
exe="$TESSALY_OUT/tessaly_fuzz.exe"
[ -f "$exe" ] || { say "no $exe: run scripts/build.sh first"; exit 1; }
# In a test slot when the build has them (the fuzz test of CTest), else on a display.
if tessaly_take_slot; then
  # Through a file, as scripts/wine-emulator.sh does: a process Wine starts on
  # the way must not hold CTest's pipe.
  wine() {
    local output status=0
    output=$(mktemp "${TMPDIR:-/tmp}/tessaly-output.XXXXXX")
    tessaly_wine "$@" {TESSALY_SLOT_FD}>&- >"$output" 2>&1 || status=$?
    cat "$output"
    rm -f "$output"
    return "$status"
  }
elif [ -z "${DISPLAY:-}" ]; then
  source "$here/display.sh"
  tessaly_display
  trap '[ -n "${TESSALY_XVFB_PID:-}" ] && kill "$TESSALY_XVFB_PID" 2>/dev/null; true' EXIT
fi
declare -F wine >/dev/null || wine() { tessaly_wine "$@"; }
rm -rf "$work"
mkdir -p "$work/seeds" "$work/inputs"
win() { echo "Z:${1//\//\\}"; }
wine "$exe" seeds "$(win "$work/seeds")"
wine "$exe" make "$(win "$work/seeds")" "$(win "$work/inputs")" "$count" "$seed" ${TESSALY_FUZZ_READER:+"$TESSALY_FUZZ_READER"}
# Workers side by side, each on its share of the inputs (TESSALY_FUZZ_WORKERS,
# 1 by default); an input that crashed or hung is copied into "kept" beside
# the inputs, and a worker's summary goes to its own log.
workers=${TESSALY_FUZZ_WORKERS:-1}
total=$(find "$work/inputs" -maxdepth 1 -type f | wc -l)
mkdir -p "$work/kept"
# worker <first> <end>: the inputs from first to before end; exit 0 when none broke.
# An input that takes longer than 30 s counts as hung: a picture that claims the
# largest size the reader takes (64 M pixels) is decoded by the system in several
# seconds on a loaded machine under Wine, and an input may hold one read twice.
# The program ends as for a hang, naming the input, when one takes the process
# past 1 GB of memory, has a metafile play or a slide draw for more than 5 s.
worker() {
  local first=$1 end=$2 broken=0 status output at name
  while [ "$first" -lt "$end" ]; do
    status=0
    output=$(wine "$exe" run "$(win "$work/inputs")" 30000 "$first" "$end" 2>&1) || status=$?
    printf '%s\n' "$output"
    at=$(printf '%s\n' "$output" | sed -n 's/.*(input \([0-9]*\)).*/\1/p' | tail -n 1)
    name=$(printf '%s\n' "$output" | sed -n 's/.* on \(.*\) (input [0-9]*).*/\1/p' | tail -n 1)
    [ -n "$name" ] && [ -f "$work/inputs/$name" ] && cp "$work/inputs/$name" "$work/kept/"
    [ "$status" -eq 0 ] || broken=$((broken + 1))
    if [ "$status" -ne 0 ] && [ -n "$at" ] && [ "${TESSALY_FUZZ_GO_ON:-0}" = 1 ]; then
      first=$((at + 1))
      continue
    fi
    break
  done
  echo "$broken" > "$work/broken.$3"
}
pids=()
for ((k = 0; k < workers; k++)); do
  worker $((total * k / workers)) $((total * (k + 1) / workers)) "$k" > "$work/worker.$k.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
broken=0
for ((k = 0; k < workers; k++)); do
  cat "$work/worker.$k.log"
  broken=$((broken + $(cat "$work/broken.$k" 2>/dev/null || echo 1)))
done
say "$broken runs crashed, hung or broke a promise (inputs kept in $work/kept)"
[ "$broken" -eq 0 ]
