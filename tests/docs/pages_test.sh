#!/usr/bin/env bash
# The pages for people as a whole: README.md stays a page of at most 150 lines, every link of it
# and of docs/*.md to a file of the checkout (and to a heading of one) leads somewhere, and every
# page of docs/ is linked from the README.
#   pages_test.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"
readonly readme_limit=150
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cd "$source_dir" || exit 1
link_faults="$(mktemp)"
trap 'rm -f "$link_faults"' EXIT
lines=$(wc -l < README.md)
[ "$lines" -le "$readme_limit" ] || fail "README.md has $lines lines, more than $readme_limit"

# The anchor a heading gets: lower case, blanks to hyphens, punctuation dropped.
anchors_of() {
  grep -E '^#+ ' "$1" | sed -E 's/^#+ //' | tr 'A-Z' 'a-z' | sed -E 's/[^a-z0-9 _-]//g; s/ /-/g'
}

for page in README.md docs/*.md; do
  # Links written [text](target), outside code blocks and spans; web addresses are not the
  # checkout's.
  awk '/^```/ { code = !code; next } !code { gsub(/`[^`]*`/, ""); print }' "$page" |
    grep -oE '\]\([^)]+\)' | sed -E 's/^\]\((.*)\)$/\1/' | while IFS= read -r target; do
    case "$target" in http://* | https://* | mailto:*) continue ;; esac
    file="${target%%#*}"
    anchor=""
    [ "$file" != "$target" ] && anchor="${target#*#}"
    if [ -n "$file" ]; then path="$(dirname "$page")/$file"; else path="$page"; fi
    if [ ! -e "$path" ]; then
      echo "FAIL: $page links to $target, which does not exist"
    elif [ -n "$anchor" ] && ! anchors_of "$path" | grep -qx "$anchor"; then
      echo "FAIL: $page links to $target, but $path has no such heading"
    fi
  done
done > "$link_faults"
if [ -s "$link_faults" ]; then cat "$link_faults"; failures=$((failures + $(wc -l < "$link_faults"))); fi

for page in docs/*.md; do
  grep -qE "\(${page//./\\.}(#[^)]*)?\)" README.md || fail "README.md does not link to $page"
done

[ "$failures" -eq 0 ] || exit 1
echo "README.md has $lines lines; every link of the pages leads somewhere"
