#!/usr/bin/env bash
# Fails when a process of a wine prefix under FOLDER is still running, or a run's copy of the
# prefix is left in RUNS: run after the Windows suite, it shows that every test's wine ended.
#   NoWineProcessLeft.sh FOLDER RUNS
set -uo pipefail
[ $# -eq 2 ] || { echo "usage: $0 FOLDER RUNS" >&2; exit 2; }
folder=$1
runs=$2
left=0
for environ in /proc/[0-9]*/environ; do
  pid=${environ#/proc/}
  pid=${pid%/environ}
  # Processes of other users, or gone meanwhile, cannot be read: not ours.
  prefix=$({ tr '\0' '\n' <"$environ"; } 2>/dev/null | sed -n 's/^WINEPREFIX=//p')
  # Wine's own programs only (the server, the loader of every Windows process): a shell or CTest
  # may well carry the variable.
  case "$(readlink "/proc/$pid/exe" 2>/dev/null)" in
    */wine* | */wineserver*) ;;
    *) continue ;;
  esac
  case "$prefix" in
    "$folder"/*)
      echo "left running: process $pid ($(tr '\0' ' ' </proc/"$pid"/cmdline 2>/dev/null)) of the prefix $prefix" >&2
      left=1
      ;;
  esac
done
if [ -d "$runs" ] && [ -n "$(ls -A "$runs")" ]; then
  echo "left behind: prefixes of runs in $runs: $(ls -A "$runs" | tr '\n' ' ')" >&2
  left=1
fi
[ "$left" -eq 0 ] && echo "no wine process of $folder is running"
exit "$left"
