#!/usr/bin/env bash
# Checks that dependencies run downward: no source includes a header of a
# folder above its own, and the programs that stand without the editor (the
# player and the show tests) hold none of the editor's classes.
# Arguments: the build folder (optional; the symbol check needs it).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
declare -A rank=([fw]=0 [core]=1 [render]=2 [decotext]=3 [show]=4 [plus]=5 [props]=6 [editor]=7 [player]=7)
status=0
for folder in "${!rank[@]}"; do
  [ -d "$root/$folder" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<< "${line#*:}")
    [ -n "${rank[$target]+x}" ] || continue
    if [ "${rank[$target]}" -gt "${rank[$folder]}" ] || { [ "$folder" = player ] && [ "$target" = editor ]; }; then
      echo "layers: ${file#$root/} includes $target/, which stands above $folder/"
      status=1
    fi
  done < <(grep -rEo '#include "[a-z]+/[^"]+"' "$root/$folder" --include=*.cpp --include=*.h)
done
build=${1:-}
if [ -n "$build" ]; then
  nm=x86_64-w64-mingw32-nm
  grep -q 'CMAKE_SIZEOF_VOID_P:INTERNAL=4' "$build/CMakeCache.txt" 2>/dev/null && nm=i686-w64-mingw32-nm
  for program in "$build/TessalyCtrl.dll" "$build/tests/show_tests.exe"; do
    [ -f "$program" ] || { echo "layers: $program is missing"; status=1; continue; }
    found=$($nm -C "$program" | grep -oE 'CM30715(App|Doc|View)|CMainFrame|CPageView|CPropertiesWnd|theApp' | sort -u | tr '\n' ' ')
    if [ -n "$found" ]; then
      echo "layers: $(basename "$program") holds editor symbols: $found"
      status=1
    fi
  done
fi
[ $status = 0 ] && echo "layers: dependencies run downward"
exit $status
