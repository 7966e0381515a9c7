#!/usr/bin/env bash
# Runs a GoogleTest program registered with CTest as one test (a Windows program under wine, whose
# cases cannot be listed at build time) and turns its result into CTest's: failed when anything
# failed, skipped (exit 77) when none failed but some case skipped, passed otherwise. Its output
# passes through, so that the skipped cases and their reasons stay readable in the log.
#   RunWholeProgram.sh program [arguments...]
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: $0 program [arguments...]" >&2; exit 2; }
. "$(dirname "$0")/SkipOrFail.sh"
# The first word may be the emulator (wine) rather than the program.
command -v "$1" >/dev/null 2>&1 || skip_without "$1" "$1 is not installed (scripts/setup installs it)"

readonly skip_code=77
output=$(mktemp)
trap 'rm -f "$output"' EXIT

"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || exit "$status"
# GoogleTest's summary line, printed once a program has skipped cases.
if grep -Eq '^\[  SKIPPED \] [0-9]+ tests?, listed below' "$output"; then
  exit "$skip_code"
fi
exit 0
