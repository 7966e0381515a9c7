#!/usr/bin/env bash
# scripts/run on a machine without a display: it must find the shared library, link it into a
# writable folder of its own (the shared one is read-only and has no MODELS folder), and then,
# with no display to open the dialog on, fail saying how to get one and leave FILE alone.
set -euo pipefail
repo="$1"
library="$repo/../shared/ldraw"
if [ ! -f "$library/parts.lst" ]; then
  echo "the LDraw library ../shared/ldraw is absent (a fresh clone has none); skipping"
  exit 77
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_CACHE_HOME="$scratch/cache"
mkdir -p "$HOME"
unset LDRAWDIR DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

cd "$scratch"
printf '0 My model\r\n' > model.ldr
status=0
"$repo/scripts/run" model.ldr > out.txt 2> err.txt || status=$?

fail() { echo "FAIL: $*"; echo "--- stdout:"; cat out.txt; echo "--- stderr:"; cat err.txt; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status without a display, not 1"
grep -q "xvfb-run" err.txt || fail "no word of how to get a display"
linked="$XDG_CACHE_HOME/pawnsmith/ldraw"
grep -q "using $linked" err.txt || fail "no word of the writable folder it links the library into"
[ -d "$linked/models" ] || fail "the writable folder has no models folder"
[ "$(readlink -f "$linked/parts.lst")" = "$(readlink -f "$library/parts.lst")" ] \
  || fail "the writable folder does not link to the library"
[ "$(cat model.ldr)" = "$(printf '0 My model\r\n')" ] || fail "the file changed without a Create"
echo "1 passed, 0 failed"
