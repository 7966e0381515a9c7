#!/usr/bin/env bash
# The table of docs/catalogue.md that follows the line "<!-- counts of plugin/MiniPart.ini -->"
# against the shipped catalogue: each row names a section of the file ("`[Hats]`") and the number
# of its entries (the lines with a key, comments and blank lines apart), and every section of the
# file has its row.
#   catalogue_counts_test.sh PAGE MINIPART_INI
set -uo pipefail
page="$1"
catalogue="$2"
readonly marker='<!-- counts of plugin/MiniPart.ini -->'
counts="$(mktemp)"
trap 'rm -f "$counts"' EXIT

# "SECTION<TAB>COUNT" for each, in the file's order.
tr -d '\r' < "$catalogue" | awk '
  /^\[.*\]$/ { if (section != "") print section "\t" count; section = substr($0, 2, length($0) - 2); count = 0; next }
  /^;/ || /^[ \t]*$/ { next }
  /=/ { count++ }
  END { if (section != "") print section "\t" count }
' > "$counts"

# The same from the page's table: the rows after the marker, up to the first line that is none.
table=$(awk -v marker="$marker" '
  $0 == marker { on = 1; next }
  on && /^\|/ {
    if (match($0, /`\[[^]]*\]`/)) {
      section = substr($0, RSTART + 2, RLENGTH - 4)
      # The row ends "| N |": the last cell, without its bars.
      n = $0; sub(/[ ]*\|[ ]*$/, "", n); sub(/^.*\|[ ]*/, "", n)
      print section "\t" n
    }
    next
  }
  on { exit }
' "$page")
[ -n "$table" ] || { echo "FAIL: $page has no table after \"$marker\""; exit 1; }

if ! diff -u --label "$catalogue" --label "$page" "$counts" <(echo "$table"); then
  echo "FAIL: the counts of $page are not those of $catalogue"
  exit 1
fi
echo "the counts of $page are those of $catalogue"
