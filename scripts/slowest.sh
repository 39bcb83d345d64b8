#!/usr/bin/env bash
# Lists the slowest cases of each test program from the GoogleTest reports the test
# runs leave (one XML file per program or shard, named PROGRAM_SHARD.xml or PROGRAM.xml).
# Usage: bash scripts/slowest.sh FOLDER [count=20]
set -uo pipefail
folder=$1
count=${2:-20}
[ -d "$folder" ] || exit 0
for program in $(ls "$folder" | grep '\.xml$' | sed -E 's/(_[0-9]+)?\.xml$//' | sort -u); do
  echo "tessaly: slowest cases of $program:"
  cat "$folder/$program".xml "$folder/$program"_[0-9]*.xml 2>/dev/null | awk '
    /<testcase / {
      name = ""; suite = ""; time = ""
      if (match($0, / name="[^"]*"/)) name = substr($0, RSTART + 7, RLENGTH - 8)
      if (match($0, / classname="[^"]*"/)) suite = substr($0, RSTART + 12, RLENGTH - 13)
      if (match($0, / time="[^"]*"/)) time = substr($0, RSTART + 7, RLENGTH - 8)
      if (time != "") printf "%9.3f s  %s.%s\n", time, suite, name
    }' | sort -rn | head -n "$count"
done
# A listing that stops early (head closing its pipe) is no failure of the run.
exit 0
