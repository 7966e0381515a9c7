#!/usr/bin/env bash
# Runs one Windows test program under wine on a virtual X display of its own, since wine opens
# windows only on an X server:
#   [PAWNSMITH_WINE_DPI=192] RunOnVirtualDisplay.sh PREFIX program.exe [arguments...]
#
# The program gets a wine prefix of its own (PREFIX, made on first use). Wine's desktop belongs to
# the first program of a prefix that asks for it; in the prefix the other tests share, that may be
# one without a display, and then no window of this program could open. The display is whichever
# one Xvfb finds free, and it goes with the program, after the prefix's desktop.
#
# Exits 77, the suite's skip code, when Xvfb or wine is missing or Xvfb does not start (under
# CI=true it fails instead), and 77 too when the program skipped a case and failed none.
set -u
support="$(cd "$(dirname "$0")/../support" && pwd)"
. "$support/SkipOrFail.sh"

[ $# -ge 2 ] || { echo "usage: $0 PREFIX program.exe [arguments...]" >&2; exit 2; }
prefix=$1
shift

command -v Xvfb >/dev/null 2>&1 ||
  skip_without Xvfb "Xvfb is not installed (Debian package xvfb); wine needs an X display to open the dialog"
command -v wine >/dev/null 2>&1 || skip_without wine "wine is not installed (Debian packages wine, wine32:i386)"

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
if [ ! -f "$prefix/system.reg" ]; then
  # Without a display, so that the first start asks nothing on screen.
  env -u DISPLAY wineboot --init >/dev/null 2>&1 || skip_without "a wine prefix" "wine cannot set up the prefix $prefix"
  wineserver -w
fi
# PAWNSMITH_WINE_DPI: the screen's DPI the prefix reports (its own prefix, as the others keep 96).
if [ -n "${PAWNSMITH_WINE_DPI:-}" ]; then
  env -u DISPLAY wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$PAWNSMITH_WINE_DPI" /f \
    >/dev/null 2>&1 || skip_without "a wine prefix at $PAWNSMITH_WINE_DPI DPI" "wine cannot set the prefix's DPI"
  wineserver -w
fi

work=$(mktemp -d)
xvfb=
cleanup() {
  # The prefix's desktop talks to the display: it ends first.
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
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
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; xvfb=; skip_without "a virtual display" "Xvfb did not start"; }
  sleep 0.1
done
[ -s "$work/display" ] || skip_without "a virtual display" "Xvfb did not report a display within ten seconds"

DISPLAY=":$(head -n 1 "$work/display")" "$support/RunWholeProgram.sh" wine "$@"
