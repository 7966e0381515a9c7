#!/usr/bin/env bash
# scripts/test's own logic, on stand-ins for every script and tool it calls (scripts/setup, build,
# build-windows, package-windows, test-sanitizers, fuzz and test-summary in a copy of the checkout;
# ctest, wineboot and wineserver on PATH), so that it never builds or tests the tree ctest runs
# from: each step in its order, both suites and the later steps run even when one fails, a failed
# build stops it, results of an earlier run never stand in for a suite that did not write its own,
# and the exit status is non-zero whenever a step failed.
#   test_script_test.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
passes=0
fail() { echo "FAIL [$case_name]: $*"; sed 's/^/  log: /' "$work/log.txt"; failures=$((failures + 1)); }

# One stand-in for all of them: it logs its name and arguments (a ctest its --test-dir, and
# whether an old results file was still there), writes the results file a suite would, and fails
# when STAND_IN_FAIL (steps separated by commas) names it.
stand_in="$scratch/stand-in"
cat > "$stand_in" <<'STANDIN'
#!/usr/bin/env bash
name="$(basename "$0")"
step="$name"
if [ "$name" = ctest ]; then
  step="ctest $2"
  [ -e "$2/junit.xml" ] && echo "stale results in $2" >> "$STAND_IN_LOG"
  mkdir -p "$2" && echo '<testsuite/>' > "$2/junit.xml"
fi
echo "$name${*:+ $*}" >> "$STAND_IN_LOG"
case ",$STAND_IN_FAIL," in *",$step,"*) exit 1 ;; esac
exit 0
STANDIN
chmod +x "$stand_in"
bin="$scratch/bin"
mkdir -p "$bin"
for tool in ctest wineboot wineserver; do ln -s "$stand_in" "$bin/$tool"; done

# Prepares one case in $work: the copied script beside stand-ins of its scripts, and results of
# an earlier run in every build folder.
arrange() {
  work="$scratch/case-$((++case_number))"
  mkdir -p "$work/repo/scripts" "$work/repo/build" "$work/repo/build-win32" "$work/repo/build-asan"
  cp "$source_dir/scripts/test" "$work/repo/scripts/test"
  for script in setup build build-windows package-windows test-sanitizers fuzz test-summary; do
    ln -s "$stand_in" "$work/repo/scripts/$script"
  done
  for folder in build build-win32 build-asan; do echo old > "$work/repo/$folder/junit.xml"; done
  : > "$work/log.txt"
}

# Runs the copied script from another folder; returns its status.
run_test_script() {
  (cd "$scratch" && PATH="$bin:$PATH" STAND_IN_LOG="$work/log.txt" STAND_IN_FAIL="$1" CTEST_PARALLEL_LEVEL=3 \
     "$work/repo/scripts/test" > "$work/out.txt" 2> "$work/err.txt")
}

# The steps of a whole run, in order, as the stand-ins log them.
every_step="setup
build
ctest --test-dir build --output-on-failure --parallel 3 --output-junit junit.xml
build-windows
package-windows --no-build
wineboot --init
wineserver -w
ctest --test-dir build-win32 --output-on-failure --parallel 3 --output-junit junit.xml
test-sanitizers
fuzz --replay
test-summary Linux=build/junit.xml Windows=build-win32/junit.xml Sanitizers=build-asan/junit.xml"

# Each case: name | the steps that fail | whether the run fails | the steps it runs ("all", or
# the count of the first steps).
case_number=0
cases=(
  "every step passes|||all"
  "the Linux suite fails and the rest still runs|ctest build|fail|all"
  "the Windows suite fails|ctest build-win32|fail|all"
  "the package fails and the Windows suite still runs|package-windows|fail|all"
  "the sanitizer suite fails and the fuzz replay still runs|test-sanitizers|fail|all"
  "the fuzz replay fails|fuzz|fail|all"
  "the summary fails|test-summary|fail|all"
  "a failed Linux build stops the run|build|fail|2"
  "a failed Windows build stops the run|build-windows|fail|4"
)
for row in "${cases[@]}"; do
  IFS='|' read -r case_name failing expect steps <<< "$row"
  arrange
  run_test_script "$failing"
  status=$?
  before=$failures
  if [ "$expect" = fail ]; then
    [ "$status" -ne 0 ] || fail "exit status 0 although $failing failed"
    # A failed step after the builds is named at the end; a build's own failure speaks for itself.
    case "$failing" in
      build | build-windows) ;;
      *) grep -q "scripts/test: FAILED" "$work/err.txt" || fail "no word that the run failed" ;;
    esac
  else
    [ "$status" -eq 0 ] || fail "exit status $status with every step passing"
  fi
  if [ "$steps" = all ]; then want="$every_step"; else want="$(head -n "$steps" <<< "$every_step")"; fi
  got="$(grep -v '^stale results' "$work/log.txt")"
  [ "$got" = "$want" ] || fail "the steps run are not the expected ones:
$(diff <(echo "$want") <(echo "$got"))"
  if grep -q '^stale results' "$work/log.txt"; then fail "a suite started with an earlier run's results beside it"; fi
  for folder in build-win32 build-asan; do
    # A suite that did not run leaves no results, and the summary finds none: no old file stands in.
    if ! grep -q "ctest --test-dir $folder" "$work/log.txt" && [ -e "$work/repo/$folder/junit.xml" ]; then
      fail "$folder/junit.xml of an earlier run is still there"
    fi
  done
  [ "$failures" -eq "$before" ] && passes=$((passes + 1))
done

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
