#!/usr/bin/env bash
# Installs on a Debian 12 machine what building, running and testing Tessaly needs.
# Safe to run again: it installs only what is missing.
set -euo pipefail
# Wine decodes videos through GStreamer, with the decoders of every type the video
# insertion offers: its "good" plugins read AVI files (raw, YUV, motion JPEG), libav
# decodes the codings users' files come in (MS Video 1, Cinepak, HuffYUV, MPEG-1, 2
# and 4, H.264, WMV 7 to 9, their sound), the "ugly" plugins read ASF (.wmv, .asf,
# .wmx) and the "bad" ones MPEG program streams (.mpg, .mpeg). Only the 64-bit ones:
# with the 32-bit plugins the 32-bit Wine hung in building the graph, or crashed in
# it. The 32-bit build therefore plays no video here: it says so and shows the
# video's still picture, and its tests expect that (TESSALY_VIDEO_DECODES,
# scripts/common.sh).
# Every JPEG the program writes is encoded by the header-only image writer of libstb-dev.
need=(ccache g++-mingw-w64-i686-posix mingw-w64-i686-dev g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev cmake ninja-build googletest
      wine wine32:i386 wine64 xvfb xauth x11-utils locales fonts-ipafont-gothic
      cups cups-client printer-driver-cups-pdf libcups2:i386 cabextract gcab imagemagick gzip
      gstreamer1.0-plugins-good gstreamer1.0-libav gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad
      gstreamer1.0-tools poppler-utils python3 ffmpeg libstb-dev)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "tessaly: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx i386; then dpkg --add-architecture i386; fi
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf8$'; then
  echo "tessaly: generating the ja_JP.UTF-8 locale"
  sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
# GStreamer lists its plugins on its first use, which takes seconds, and keeps the
# list: it is made here, rather than in the first video the tests look into.
gst-inspect-1.0 >/dev/null 2>&1 || true
