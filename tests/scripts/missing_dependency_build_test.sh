#!/usr/bin/env bash
# A missing dependency stops the build and names its Debian packages and scripts/setup; a build
# without a piece exists only when asked for by name. Each configure goes to a scratch folder of its
# own (never the tree ctest runs from); CMake is made to miss a package by disabling its lookup.
#   missing_dependency_build_test.sh SOURCE_DIR CMAKE GENERATOR
set -uo pipefail
source_dir="$1" cmake="$2" generator="$3"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL [$name]: $*"; sed 's/^/  output: /' "$scratch/out.txt" | tail -n 20; failures=$((failures + 1)); }

# Each case: name | configure options | "fails" or "passes" | words the message must hold.
cases=(
  "no Qt|-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON|fails|qt6-base-dev libqt6opengl6-dev libxkbcommon-dev;scripts/setup;-DPAWNSMITH_BUILD_QT=OFF"
  "no Qt, asked for without it|-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DPAWNSMITH_BUILD_QT=OFF|passes|"
  "no Google Benchmark|-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON|fails|libbenchmark-dev;scripts/setup;-DPAWNSMITH_BUILD_BENCHMARKS=OFF"
  "no Google Benchmark, asked for without it|-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DPAWNSMITH_BUILD_BENCHMARKS=OFF|passes|"
  "no GoogleTest|-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON|fails|libgtest-dev libgmock-dev;scripts/setup;-DPAWNSMITH_BUILD_TESTS=OFF"
  "no OpenGL|-DCMAKE_DISABLE_FIND_PACKAGE_OpenGL=ON|fails|libgl1-mesa-dev;scripts/setup"
  "no nlohmann/json|-DCMAKE_DISABLE_FIND_PACKAGE_nlohmann_json=ON|fails|nlohmann-json3-dev;scripts/setup"
)

number=0
for row in "${cases[@]}"; do
  IFS='|' read -r name options outcome words <<< "$row"
  number=$((number + 1))
  read -ra args <<< "$options"
  "$cmake" -S "$source_dir" -B "$scratch/build-$number" -G "$generator" "${args[@]}" > "$scratch/out.txt" 2>&1
  status=$?
  if [ "$outcome" = passes ]; then
    [ "$status" -eq 0 ] || fail "the configure failed"
    continue
  fi
  [ "$status" -ne 0 ] || { fail "the configure passed without it"; continue; }
  # CMake wraps a long message over lines: the words are looked for in the joined text.
  message="$(tr -s ' \n' '  ' < "$scratch/out.txt")"
  IFS=';' read -ra needed <<< "$words"
  for word in "${needed[@]}"; do
    [[ "$message" == *"$word"* ]] || fail "the message does not name $word"
  done
  rm -rf "$scratch/build-$number"
done

# scripts/build-windows without the cross compiler, on a copy of the script (so that, should its
# check fail, nothing reaches a real build tree) and a PATH that holds only what it needs first.
name="no cross compiler"
mkdir -p "$scratch/repo/scripts" "$scratch/bin"
cp "$source_dir/scripts/build-windows" "$scratch/repo/scripts/"
ln -s "$(command -v dirname)" "$scratch/bin/dirname"
PATH="$scratch/bin" "$BASH" "$scratch/repo/scripts/build-windows" > "$scratch/out.txt" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
for word in mingw-w64 scripts/setup i686-w64-mingw32; do
  grep -q -- "$word" "$scratch/out.txt" || fail "the message does not name $word"
done
[ ! -e "$scratch/repo/build-win32" ] || fail "it configured a tree without the compiler"

echo "$failures failed"
[ "$failures" -eq 0 ]
