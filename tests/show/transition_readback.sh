#!/usr/bin/env bash
# Reads back, with readers that are not the program's, the transition
# outputs: show_tests.exe (TransitionWriters.ReadBackFiles) writes a GIF, a
# one-slide video, a picture strip and a whole-deck video of three slides.
# ffprobe (from ffmpeg) counts the video frames and reads their size and
# rate; ImageMagick counts the GIF's frames and reads the strip's size.
# Arguments: the test program and the build's bits (64 or 32).
# Exit 77 (skipped) when a reader is not installed.
set -uo pipefail
program=$1
bits=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
missing=
fail() { echo "transition readback: $*"; status=1; }
for tool in ffprobe identify; do
  command -v "$tool" >/dev/null || missing="$missing $tool"
done

export TESSALY_TRANSITION_DIR="Z:${work//\//\\}"
bash "$root/scripts/wine-emulator.sh" "$bits" "$program" --gtest_brief=1 \
  --gtest_filter='TransitionWriters.ReadBackFiles' || fail "the outputs were not all written"

gif="$work/008 クロスフェード.gif"
strip="$work/008 クロスフェード.jpeg"
single="$work/008 クロスフェード.avi"
deck="$work/発表.avi"
for f in "$gif" "$strip" "$single" "$deck"; do
  [ -s "$f" ] || fail "$(basename "$f") was not written"
done

if command -v identify >/dev/null; then
  # 544 x 272 previews, the small size: 136 x 68, 16 frames.
  frames=$(identify -format '%w %h\n' "$gif" 2>&1)
  count=$(printf '%s\n' "$frames" | grep -c '^136 68$')
  [ "$count" = 16 ] || fail "identify reads $count frames of 136 x 68 in the GIF, not 16: $frames"
  # Speed 4: every frame shows for 20 hundredths of a second.
  delays=$(identify -format '%T\n' "$gif" 2>&1 | sort -u | tr '\n' ' ')
  [ "$delays" = "20 " ] || fail "identify reads the GIF's frame delays '$delays', not 20"
  size=$(identify -format '%m %w %h' "$strip" 2>&1)
  [ "$size" = "JPEG 680 68" ] || fail "identify says '$size' of the strip, not JPEG 680 68"
fi

if command -v ffprobe >/dev/null; then
  probe() {
    ffprobe -v error -count_frames -select_streams v:0 \
      -show_entries stream=codec_name,width,height,r_frame_rate,nb_read_frames -of csv=p=0 "$1" 2>&1
  }
  # The frame size rounded up to a multiple of 40; 9 frames a second (speed 4).
  got=$(probe "$single")
  [ "$got" = "rawvideo,160,80,9/1,16" ] || fail "ffprobe reads '$got' of the one-slide video, not rawvideo,160,80,9/1,16"
  # Three slides of 2 seconds: 16 + 18, 15 + 18, 15 + 18 frames.
  got=$(probe "$deck")
  [ "$got" = "rawvideo,160,80,9/1,100" ] || fail "ffprobe reads '$got' of the deck video, not rawvideo,160,80,9/1,100"
fi

if [ $status = 0 ] && [ -n "$missing" ]; then
  echo "transition readback: skipped what needs$missing (not installed; scripts/packages.sh installs it)"
  exit 77
fi
[ $status = 0 ] && echo "transition readback: the GIF, the strip and both videos read back"
exit $status
