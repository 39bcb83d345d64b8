#!/usr/bin/env bash
# Creates the Wine prefix of one build once (64 or 32, the first argument), with the
# Japanese font names the program asks for mapped to the installed font.
set -euo pipefail
source "$(dirname "$0")/common.sh"
tessaly_bits "$1"
stamp="$WINEPREFIX/.tessaly-ready"

# A program that crashes in the prefix is handed to Wine's debugger, which by
# default shows a window and waits for someone to close it: on a test display
# no one does, and the test holds its slot until CTest's time-out. Told to
# show none, the debugger writes the crash and its backtrace to the program's
# error output and ends the program at once. Checked on every run, so that a
# prefix made before this setting gets it too.
no_crash_window() {
  grep -q '^"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" 2>/dev/null && return 0
  local reg="$WINEPREFIX/crash.reg"
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n' > "$reg"
  tessaly_wine regedit.exe "$reg" >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
  grep -q '^"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" ||
    { say "the Wine prefix $WINEPREFIX keeps its crash window"; return 1; }
}

if [ -f "$stamp" ]; then
  no_crash_window
  exit 0
fi
say "creating the $1-bit Wine prefix $WINEPREFIX"
mkdir -p "$WINEPREFIX"
tessaly_wine wineboot.exe -i >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w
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
tessaly_wine regedit.exe "$reg" >/dev/null 2>&1
/usr/lib/wine/wineserver -w
[ -f "$WINEPREFIX/system.reg" ] || { say "the Wine prefix $WINEPREFIX could not be created"; exit 1; }
no_crash_window
touch "$stamp"
