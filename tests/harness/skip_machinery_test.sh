#!/usr/bin/env bash
# The skip machinery on a real CTest run: a small project registers the probe program (one case
# passes, one lacks Xvfb) the ways the suites do, beside a shell test that lacks something, and
# scripts/test-summary reads CTest's results file. Without CI the lack is a skip, listed with its
# reason; under CI=true every such test fails, saying what is missing.
#   skip_machinery_test.sh SOURCE_DIR PROBE CMAKE CTEST
set -uo pipefail
source_dir="$1" probe="$2" cmake="$3" ctest="$4"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL [$run]: $*"; failures=$((failures + 1)); }

cat > "$scratch/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.22)
project(skips NONE)
enable_testing()
include($source_dir/cmake/SkipReporting.cmake)
add_test(NAME probe_passes COMMAND $probe --gtest_filter=Probe.Passes)
add_test(NAME Probe.LacksXvfb COMMAND $probe --gtest_filter=Probe.LacksXvfb)
set_tests_properties(probe_passes Probe.LacksXvfb PROPERTIES SKIP_REGULAR_EXPRESSION "\${PAWNSMITH_GTEST_SKIP_REGEX}")
add_test(NAME whole_passes COMMAND \${PAWNSMITH_WHOLE_PROGRAM_RUNNER} $probe --gtest_filter=Probe.Passes)
add_test(NAME whole_skips COMMAND \${PAWNSMITH_WHOLE_PROGRAM_RUNNER} $probe)
add_test(NAME whole_fails COMMAND \${PAWNSMITH_WHOLE_PROGRAM_RUNNER} false)
add_test(NAME shell_skips COMMAND bash -c ". $source_dir/tests/support/SkipOrFail.sh; skip_without a-tool 'a-tool is not installed'")
set_tests_properties(whole_passes whole_skips whole_fails shell_skips PROPERTIES SKIP_RETURN_CODE \${PAWNSMITH_SKIP_RETURN_CODE})
CMAKE
"$cmake" -S "$scratch" -B "$scratch/build" > "$scratch/configure.txt" 2>&1 || { cat "$scratch/configure.txt"; exit 1; }

reason='Xvfb is not installed <here> & 2 more'
expected_local="Skipped tests and why:
  Demo Probe.LacksXvfb: $reason
  Demo whole_skips: Probe.LacksXvfb: $reason
  Demo shell_skips: a-tool is not installed
Tests: Demo 2 passed, 3 skipped, 1 failed"
expected_ci="No test skipped.
Tests: Demo 2 passed, 0 skipped, 4 failed"

# Without CI, then with CI=true.
for run in local ci; do
  if [ "$run" = local ]; then ci_env=(env -u CI); expected="$expected_local"
  else ci_env=(env CI=true); expected="$expected_ci"; fi
  rm -f "$scratch/build/junit.xml"
  "${ci_env[@]}" "$ctest" --test-dir "$scratch/build" --output-on-failure --output-junit junit.xml \
    > "$scratch/ctest-$run.txt" 2>&1 \
    && fail "ctest passed although a test failed"
  got="$("$source_dir/scripts/test-summary" Demo="$scratch/build/junit.xml")" || fail "test-summary failed"
  [ "$got" = "$expected" ] || fail "$(printf 'summary:\n%s\nexpected:\n%s' "$got" "$expected")"
  if [ "$run" = ci ]; then
    for said in "Xvfb is missing, and CI=true requires every dependency: $reason" \
                "a-tool is missing, and CI=true requires every dependency: a-tool is not installed"; do
      grep -qF "$said" "$scratch/ctest-$run.txt" || fail "no test said: $said"
    done
  fi
done

# A results file that is not there is an error, not an empty list.
run=missing
"$source_dir/scripts/test-summary" Demo="$scratch/none.xml" > /dev/null 2>&1 && fail "a missing results file passed"

echo "$failures failed"
[ "$failures" -eq 0 ]
