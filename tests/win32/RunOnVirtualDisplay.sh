#!/usr/bin/env bash
# Runs one Windows test program under wine on a virtual X display of its own, since wine opens
# windows only on an X server. The display is whichever one Xvfb finds free, and it goes with the
# program. Exits 77, the suite's skip code, when Xvfb or wine is not installed or Xvfb does not
# start.
#   RunOnVirtualDisplay.sh program.exe [arguments...]
set -u

skip() {
  echo "Skipped: $*" >&2
  exit 77
}

command -v Xvfb >/dev/null 2>&1 || skip "Xvfb is not installed; wine needs an X display to open the dialog"
command -v wine >/dev/null 2>&1 || skip "wine is not installed"

work=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd: Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; xvfb=; skip "Xvfb did not start"; }
  sleep 0.1
done
[ -s "$work/display" ] || skip "Xvfb did not report a display within ten seconds"

DISPLAY=":$(head -n 1 "$work/display")" wine "$@"
