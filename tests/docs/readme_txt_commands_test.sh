#!/usr/bin/env bash
# The command lines of the Windows zip's README.txt, as a Windows user types them: the zip is
# unpacked into an editor's folder, and each line of the page that starts, indented,
# "pawnsmith.exe" runs there under wine, with the tests' LDraw library for the page's C:\LDraw.
# Each must succeed, and a file it names with --output must be written anew: for the catalogue,
# over the tests' library, byte for byte the shipped plugin/MiniPart.ini.
#   readme_txt_commands_test.sh SOURCE_DIR ZIP LDRAW_FOLDER SCRATCH EMULATOR...
set -uo pipefail
source_dir="$1"
zip="$2"
library="${PAWNSMITH_SHARED_LDRAW:-$3}"
scratch_root="$4"
shift 4
emulator=("$@")
. "$source_dir/tests/support/SkipOrFail.sh"
readonly page_library='C:\LDraw'

[ -f "$zip" ] || skip_without "the release package" "$zip is not built (scripts/package-windows builds it)"
command -v unzip >/dev/null 2>&1 || skip_without unzip "unzip is not installed (Debian package unzip)"
[ -f "$library/parts.lst" ] || skip_without "the LDraw library" "the LDraw library $library is absent"

mkdir -p "$scratch_root"
scratch="$(mktemp -d "$scratch_root/readme-txt.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

editor="$scratch/editor"
mkdir -p "$editor"
unzip -q "$zip" -d "$editor" || { echo "FAIL: cannot unpack $zip"; exit 1; }
tr -d '\r' < "$editor/README.txt" | sed -n 's/^    \(pawnsmith\.exe .*\)$/\1/p' > "$scratch/commands.txt"
[ -s "$scratch/commands.txt" ] || { echo "FAIL: README.txt shows no pawnsmith.exe command"; exit 1; }
# The library as wine names a folder of this system.
library_on_wine="Z:$(cd "$library" && pwd | tr / '\\')"

while IFS= read -r line; do
  echo "> $line"
  # The words of a Windows command line: blanks separate them, double quotes group and go.
  mapfile -t words < <(awk '{
      word = ""; quoted = 0; have = 0
      for (i = 1; i <= length($0); i++) {
        c = substr($0, i, 1)
        if (c == "\"") { quoted = !quoted; have = 1 }
        else if (c == " " && !quoted) { if (have) print word; word = ""; have = 0 }
        else { word = word c; have = 1 }
      }
      if (have) print word
    }' <<< "$line")
  output=""
  for i in "${!words[@]}"; do
    [ "${words[$i]}" = "$page_library" ] && words[$i]="$library_on_wine"
    [ "${words[$i]}" = "--output" ] && output="${words[$((i + 1))]:-}"
  done
  output_file="$editor/${output//\\//}"
  [ -n "$output" ] && printf '; not written yet\r\n' > "$output_file"
  (cd "$editor" && "${emulator[@]}" "${words[@]}" > "$scratch/out.txt" 2> "$scratch/err.txt")
  status=$?
  if [ "$status" -ne 0 ]; then
    fail "exit status $status: $line"
    sed 's/^/  stderr: /' "$scratch/err.txt"
    continue
  fi
  if [ -n "$output" ]; then
    if grep -q "not written yet" "$output_file"; then
      fail "$output was not written: $line"
    elif [[ "$output" == *MiniPart.ini ]] && ! cmp -s "$output_file" "$source_dir/plugin/MiniPart.ini"; then
      fail "the catalogue written for the tests' library is not the shipped plugin/MiniPart.ini: $line"
    fi
  fi
done < "$scratch/commands.txt"

[ "$failures" -eq 0 ] || exit 1
echo "every pawnsmith.exe command of README.txt ran as written"
