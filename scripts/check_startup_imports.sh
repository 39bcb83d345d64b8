#!/usr/bin/env bash
# Checks that the editor's program imports at load none of the libraries it
# loads on first use (res/CMakeLists.txt delay-loads them): a call into one of
# them that the delay-load list does not name makes the library an ordinary
# import again, and the loader then starts it, with what it loads in turn,
# before the program is entered.
# Argument: the program (default: the 64-bit build's Tessaly.exe).
# Exit status 1 with one line per library imported at load, else 0.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/x64/Tessaly.exe}
later=(comctl32 comdlg32 urlmon cabinet winmm oleaut32 gdiplus)
dump=
for tool in x86_64-w64-mingw32-objdump i686-w64-mingw32-objdump; do
  command -v "$tool" >/dev/null && dump=$tool && break
done
if [ -z "$dump" ] || [ ! -f "$exe" ]; then
  echo "check_startup_imports: no objdump for Windows programs, or no $exe"
  exit 1
fi
imports=$("$dump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
status=0
for lib in "${later[@]}"; do
  if grep -qx "$lib.dll" <<<"$imports"; then
    echo "$exe: $lib.dll is imported at load; its functions belong in the delay-load list"
    status=1
  fi
done
exit $status
