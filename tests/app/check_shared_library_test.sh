#!/usr/bin/env bash
# pawnsmith catalogue --check over the shared library, as a user runs it: the program itself,
# exit status 1, and exactly the two prints that name logos the library lacks. Run as it stands
# in the sanitizer build too, where any report of a worker's load ends that worker and so shows
# as a fault here.
# Usage: check_shared_library_test.sh PROGRAM LDRAW_FOLDER
set -uo pipefail
source "$(dirname "$0")/../support/SkipOrFail.sh"
program="$1"
library="$2"
[[ -f "$library/parts.lst" ]] || skip_without "the LDraw library" "the LDraw library $library is absent (a fresh clone has none)"

report="$("$program" catalogue --check --ldraw "$library" --jobs "${PAWNSMITH_CHECK_JOBS:-4}")"
status=$?
echo "$report"
expected="  parts/973py9.dat: references LOGOMOBIL01.DAT, which the library lacks
  parts/973py9.dat: references LOGOMICHL05.DAT, which the library lacks
  parts/973pya.dat: references LOGOMOBIL01.DAT, which the library lacks
  parts/973pya.dat: references LOGOMICHL05.DAT, which the library lacks"
faults="$(sed -n '/faults:$/,/^Slowest:$/p' <<<"$report" | sed '1d;$d')"
if [[ $status -ne 1 ]]; then
  echo "FAIL: exit status $status, not 1" >&2
  exit 1
fi
if [[ "$faults" != "$expected" ]]; then
  echo "FAIL: the faults are not exactly the two missing logos of 973py9.dat and 973pya.dat" >&2
  exit 1
fi
