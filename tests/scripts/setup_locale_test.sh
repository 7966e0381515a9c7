#!/usr/bin/env bash
# scripts/setup's comma-decimal locale on stand-ins for dpkg-query (every package installed),
# locale, locale-gen (which builds what the list names, as Debian's does) and sudo, over a list of
# locales of the test's own: the line is uncommented, or added where the list lacks it, once, and
# a second run changes nothing.
#   setup_locale_test.sh SOURCE_DIR
set -uo pipefail
source_dir="$1"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL [$name]: $*"; sed 's/^/  output: /' "$work/out.txt"; failures=$((failures + 1)); }

bin="$scratch/bin"
mkdir -p "$bin"
cat > "$bin/dpkg-query" <<'SH'
#!/usr/bin/env bash
echo installed
SH
cat > "$bin/locale" <<'SH'
#!/usr/bin/env bash
[ "$1" = -a ] && { echo C; echo POSIX; cat "$GENERATED" 2>/dev/null; }
SH
cat > "$bin/locale-gen" <<'SH'
#!/usr/bin/env bash
# Builds just what the list names, the way Debian's locale-gen does.
sed -n 's/^\([a-z][a-z]_[A-Z][A-Z]\)\.UTF-8 UTF-8$/\1.utf8/p' "$PAWNSMITH_LOCALE_GEN" > "$GENERATED"
echo "run" >> "$RUNS"
SH
cat > "$bin/sudo" <<'SH'
#!/usr/bin/env bash
exec "$@"
SH
chmod +x "$bin"/*

line='de_DE.UTF-8 UTF-8'
# Each case: name | the list's lines before (\n between) | generated locales before | expected list
# after | locale-gen runs expected.
cases=(
  "a commented line is uncommented|# en_US.UTF-8 UTF-8\n# $line\n# fr_FR.UTF-8 UTF-8|none|# en_US.UTF-8 UTF-8\n$line\n# fr_FR.UTF-8 UTF-8|1"
  "a list without the line gets it|# en_US.UTF-8 UTF-8|none|# en_US.UTF-8 UTF-8\n$line|1"
  "no list at all gets one|-|none|$line|1"
  "a listed, built locale is left alone|en_GB.UTF-8 UTF-8\n$line|de_DE.utf8|en_GB.UTF-8 UTF-8\n$line|0"
  "a listed locale not yet built is built|$line|none|$line|1"
)

number=0
for row in "${cases[@]}"; do
  IFS='|' read -r name before generated after runs <<< "$row"
  number=$((number + 1))
  work="$scratch/case-$number"
  mkdir -p "$work"
  list="$work/locale.gen"
  [ "$before" = - ] || printf "$before\n" > "$list"
  [ "$generated" = none ] || echo "$generated" > "$work/generated"
  : > "$work/runs"
  for attempt in 1 2; do
    PATH="$bin:$PATH" PAWNSMITH_LOCALE_GEN="$list" GENERATED="$work/generated" RUNS="$work/runs" \
      "$source_dir/scripts/setup" > "$work/out.txt" 2>&1 || fail "run $attempt failed"
  done
  [ "$(cat "$list" 2>/dev/null)" = "$(printf "$after")" ] || fail "the list is now: $(tr '\n' '|' < "$list")"
  [ "$(wc -l < "$work/runs")" -eq "$runs" ] || fail "locale-gen ran $(wc -l < "$work/runs") times, expected $runs"
  grep -qx "de_DE.utf8" "$work/generated" || fail "de_DE.UTF-8 was not generated"
done

echo "$failures failed"
[ "$failures" -eq 0 ]
