#!/usr/bin/env bash
# Checks that each program named imports at load none of the libraries it loads
# on first use (res/CMakeLists.txt and player/CMakeLists.txt delay-load them): a
# call into one of them that the delay-load list does not name makes the library
# an ordinary import again, and the loader then starts it, with what it loads in
# turn, before the program is entered.
# Arguments: the programs, Tessaly.exe or TessalyCtrl.dll of either build
# (default: the 64-bit build's Tessaly.exe).
# Exit status 1 with one line per library imported at load, else 0.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- "$root/build/x64/Tessaly.exe"
editor_later=(comctl32 comdlg32 urlmon cabinet winmm oleaut32 gdiplus)
player_later=(comctl32 comdlg32 winmm gdiplus)
dump=
for tool in x86_64-w64-mingw32-objdump i686-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null && dump=$tool && break
done
if [ -z "$dump" ]; then
  echo "check_startup_imports: no objdump for Windows programs"
  exit 1
fi
status=0
for exe in "$@"; do
  case "$(basename "$exe")" in
    TessalyCtrl.dll) later=("${player_later[@]}") ;;
    *) later=("${editor_later[@]}") ;;
  esac
  if [ ! -f "$exe" ]; then
    echo "check_startup_imports: no $exe (scripts/build.sh builds both builds)"
    status=1
    continue
  fi
  imports=$("$dump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  if [ -z "$imports" ]; then
    echo "$exe: no imports read"
    status=1
    continue
  fi
  for lib in "${later[@]}"; do
    if grep -qx "$lib.dll" <<<"$imports"; then
      echo "$exe: $lib.dll is imported at load; its functions belong in the delay-load list"
      status=1
    fi
  done
done
exit $status
