#!/usr/bin/env bash
# The command reference docs/commands.md against the program it describes. The help texts that
# `pawnsmith COMMAND --help` prints are the reference's one source: each block of the page that
# follows a line "<!-- pawnsmith ARGUMENTS --help -->" must be, line for line, what the program
# prints for those arguments, and every command that `pawnsmith --help` lists has such a block.
# After a help text changes, write the page's blocks anew from the built program:
#   tests/docs/command_reference_test.sh --update build/bin/pawnsmith docs/commands.md
#   command_reference_test.sh [--update] PROGRAM PAGE
set -uo pipefail
update=false
if [ "${1:-}" = "--update" ]; then update=true; shift; fi
program="$1"
page="$2"
readonly fence='```'
readonly marker='^<!-- pawnsmith (.*)--help -->$'

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -x "$program" ] || { echo "FAIL: $program is not a program"; exit 1; }
[ -f "$page" ] || { echo "FAIL: $page is missing"; exit 1; }

# The page's blocks: for block N, the arguments before --help in block-N.args and its lines in
# block-N.txt. A marker must be followed by a fenced text block that ends.
awk -v dir="$scratch" -v fence="$fence" -v marker="$marker" '
  function fault(what) { print "FAIL: " FILENAME ":" NR ": " what; bad = 1 }
  state == "body" {
    if ($0 == fence) { state = ""; close(out); next }
    print > out; next
  }
  state == "open" {
    if ($0 != fence "text") fault("the marker is not followed by a \"" fence "text\" block")
    state = "body"; next
  }
  match($0, marker) {
    n++
    arguments = $0; sub(/^<!-- pawnsmith /, "", arguments); sub(/ ?--help -->$/, "", arguments)
    print arguments > (dir "/block-" n ".args"); close(dir "/block-" n ".args")
    out = dir "/block-" n ".txt"; printf "" > out
    state = "open"
  }
  END { if (state != "") fault("the last help block does not end"); exit bad }
' "$page" || failures=$((failures + 1))

# What the program prints for each block's arguments, and the commands it lists.
"$program" --help > "$scratch/program-help.txt" || fail "pawnsmith --help failed"
commands=$(awk '/^Commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 } on && /^$/ { on = 0 }' \
  "$scratch/program-help.txt")
[ -n "$commands" ] || fail "pawnsmith --help lists no commands"

declare -A documented=()  # keyed "pawnsmith ARGUMENTS", which is never empty
for args_file in "$scratch"/block-*.args; do
  [ -e "$args_file" ] || break
  block="${args_file%.args}"
  arguments="$(cat "$args_file")"
  documented["pawnsmith $arguments"]=1
  # shellcheck disable=SC2086  # the arguments are words of the marker
  if ! "$program" $arguments --help > "$block.program" 2> "$block.err"; then
    fail "pawnsmith $arguments --help failed: $(cat "$block.err")"
    continue
  fi
  if ! $update && ! diff -u --label "pawnsmith $arguments --help" --label "$page" "$block.program" "$block.txt"; then
    fail "the block of \"pawnsmith $arguments --help\" in $page is not what the program prints"
  fi
done
[ -n "${documented["pawnsmith "]:-}" ] || fail "$page has no block for \"pawnsmith --help\""
for command in $commands; do
  [ -n "${documented["pawnsmith $command"]:-}" ] || fail "$page has no block for \"pawnsmith $command --help\""
done

if $update; then
  [ "$failures" -eq 0 ] || { echo "$page is left as it was"; exit 1; }
  # Each block's lines replaced by the program's, everything else as it stands.
  awk -v dir="$scratch" -v fence="$fence" -v marker="$marker" '
    state == "body" { if ($0 == fence) { print; state = "" } next }
    state == "open" { print; while ((getline line < file) > 0) print line; close(file); state = "body"; next }
    match($0, marker) { n++; file = dir "/block-" n ".program"; state = "open" }
    { print }
  ' "$page" > "$scratch/page.md" && cp "$scratch/page.md" "$page"
  echo "wrote the help blocks of $page"
  exit 0
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures fault(s); after changing a help text, run"
  echo "  tests/docs/command_reference_test.sh --update build/bin/pawnsmith $page"
  exit 1
fi
echo "every help block of $page is what the program prints"
