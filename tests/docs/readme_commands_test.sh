#!/usr/bin/env bash
# The command lines of README.md, as a reader types them: every line of its "sh" blocks (with its
# continuation lines) is either a command of the built program, run here in that order in a
# folder of its own with the checkout's plugin/ and the build beside it, where each must succeed
# without a word on standard error; or a script of the checkout that a test of its own runs on
# stand-ins (registered in the build). A command that writes no file must print its result. Any
# other line fails: no test would run it.
#   readme_commands_test.sh SOURCE_DIR BUILD_DIR LDRAW_FOLDER   ($PAWNSMITH_SHARED_LDRAW, when set, names
#                                                               the library instead, as for the suites)
set -uo pipefail
source_dir="$1"
build_dir="$2"
library="${PAWNSMITH_SHARED_LDRAW:-$3}"
. "$source_dir/tests/support/SkipOrFail.sh"
readme="$source_dir/README.md"

# The scripts the README tells a reader to run, and the test that runs each.
declare -A script_tests=([scripts/run]=run_script [scripts/test]=test_script)

[ -f "$library/parts.lst" ] || skip_without "the LDraw library" "the LDraw library $library is absent (the README's render and --random need it)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# One command a line: the sh blocks' lines, a line ending in "\" joined with the next.
awk '
  /^```sh$/ { on = 1; next }
  on && /^```$/ { on = 0; next }
  on {
    line = $0
    if (sub(/\\$/, "", line)) { pending = pending line; next }
    line = pending line; pending = ""
    gsub(/  +/, " ", line)
    if (line !~ /^[ \t]*(#.*)?$/) print line
  }
' "$readme" > "$scratch/commands.txt"
[ -s "$scratch/commands.txt" ] || fail "README.md has no command lines"

# The reader's folder: the checkout's plugin/ and the build as build/, a home of its own.
work="$scratch/work"
mkdir -p "$work" "$scratch/home"
ln -s "$source_dir/plugin" "$work/plugin"
ln -s "$build_dir" "$work/build"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" XDG_CACHE_HOME="$scratch/home/cache"
export LDRAWDIR="$library"

ran=0
while IFS= read -r line; do
  case "$line" in
    build/bin/pawnsmith\ *)
      echo "\$ $line"
      (cd "$work" && bash -c "$line" > "$scratch/out.txt" 2> "$scratch/err.txt")
      status=$?
      [ "$status" -eq 0 ] || fail "exit status $status: $line"
      [ -s "$scratch/err.txt" ] && fail "it wrote on standard error: $line" && sed 's/^/  stderr: /' "$scratch/err.txt"
      # A command that writes no file of its own shows its result.
      case "$line" in
        *">"* | *--output\ *) ;;
        *) [ -s "$scratch/out.txt" ] || fail "it printed nothing: $line" ;;
      esac
      ran=$((ran + 1))
      ;;
    scripts/*)
      script="${line%% *}"
      test_name="${script_tests[$script]:-}"
      if [ -z "$test_name" ]; then
        fail "no test runs $script (README.md: $line)"
      elif ! ctest --test-dir "$build_dir" -N -R "^${test_name}\$" | grep -q "Total Tests: 1$"; then
        fail "$script is run by the test $test_name, which the build does not have"
      else
        echo "$line: run by the test $test_name"
      fi
      ;;
    *) fail "no test runs this line of README.md: $line" ;;
  esac
done < "$scratch/commands.txt"

[ "$ran" -gt 0 ] || fail "README.md shows no command of the program"
[ "$failures" -eq 0 ] || exit 1
echo "every command line of README.md ran or has its test"
