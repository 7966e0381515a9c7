#!/usr/bin/env bash
# The wine runner returns once its program has ended, even when the program left a process of
# its own running that holds the output open, and it leaves no process and no prefix behind.
#   wine_run_ends_test.sh SOURCE_DIR TEMPLATE_PREFIX SCRATCH
set -uo pipefail
source_dir=$1
template=$2
scratch=$3
. "$source_dir/tests/support/SkipOrFail.sh"
command -v wine >/dev/null 2>&1 || skip_without wine "wine is not installed (Debian packages wine, wine32:i386)"
runs=$scratch/wine-run-ends
rm -rf "$runs"
mkdir -p "$runs"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The child would run for a minute with the program's output open; a reader of that output (here
# cat, in a test CTest) would wait for it. The outer timeout only keeps a failing run from hanging.
output=$(timeout 50 "$source_dir/tests/support/RunInOwnWinePrefix.sh" --template "$template" --runs "$runs" \
  cmd /c 'start /b ping -n 60 127.0.0.1 >nul & echo started' | cat)
status=${PIPESTATUS[0]}
[ "$status" -ne 124 ] || fail "the runner waited for the program's child (timed out)"
[ "$status" -eq 0 ] || fail "the runner failed with status $status"
[[ "$output" == started* ]] || fail "the program's output did not pass through: '$output'"
"$source_dir/tests/support/NoWineProcessLeft.sh" "$runs" "$runs" || fail "the run left wine behind"

# The program's exit status passes on.
"$source_dir/tests/support/RunInOwnWinePrefix.sh" --template "$template" --runs "$runs" cmd /c 'exit 3' >/dev/null
status=$?
[ "$status" -eq 3 ] || fail "the runner returned $status for a program that exited with 3"
rmdir "$runs"
echo "PASS"
