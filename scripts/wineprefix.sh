#!/usr/bin/env bash
# Creates the project's Wine prefix once (32-bit, Japanese fonts mapped).
set -euo pipefail
source "$(dirname "$0")/common.sh"
stamp="$WINEPREFIX/.tessaly-ready"
[ -f "$stamp" ] && exit 0
say "creating the Wine prefix $WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 || true
wineserver -w
# The program asks for Meiryo UI, Meiryo and MS UI Gothic, which Wine does not have:
# map them (and the other usual Japanese faces) to the installed IPA Gothic.
reg="$WINEPREFIX/fonts.reg"
{
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for f in "Meiryo UI" "Meiryo" "メイリオ" "MS UI Gothic" "MS Gothic" "ＭＳ ゴシック" \
           "MS PGothic" "ＭＳ Ｐゴシック" "MS Mincho" "ＭＳ 明朝" "MS PMincho" "ＭＳ Ｐ明朝"; do
    printf '"%s"="IPAGothic"\r\n' "$f"
  done
} | iconv -f UTF-8 -t CP932 > "$reg"
wine regedit "$reg" >/dev/null 2>&1
wineserver -w
touch "$stamp"
