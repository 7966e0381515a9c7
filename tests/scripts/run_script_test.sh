#!/usr/bin/env bash
# scripts/run's own logic, on a stand-in for the program (PAWNSMITH_RUN_PROGRAM), so that it never
# sets up or builds the tree that ctest runs from: where it finds the LDraw library ($LDRAWDIR,
# ~/ldraw, ../shared/ldraw beside the checkout), when it links the library into a writable folder
# of its own, and what it hands the program. The checkout is a copy of the script beside a small
# library of the test's own. Last, the real program on the script, without a display, leaves FILE
# alone.
#   run_script_test.sh SOURCE_DIR PAWNSMITH_PROGRAM
set -uo pipefail
source_dir="$1"
real_program="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"

scratch="$(mktemp -d)"
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
failures=0
passes=0
case_number=0
fail() { echo "FAIL [$case_name]: $*"; sed 's/^/  stderr: /' "$work/err.txt"; failures=$((failures + 1)); }

# A library as the LDraw site ships it: no MODELS folder, and read-only.
make_library() {
  mkdir -p "$1/parts/s" "$1/p"
  printf '3001.dat     Brick  2 x  4\r\n' > "$1/parts.lst"
  printf '0 Brick  2 x  4\r\n' > "$1/parts/3001.dat"
  printf '0 Stud\r\n' > "$1/p/stud.dat"
}

# The stand-in records what scripts/run gave it, and ends as the real program might.
stand_in="$scratch/stand-in"
cat > "$stand_in" <<'SH'
#!/usr/bin/env bash
{ echo "args=$*"; echo "LDRAWDIR=${LDRAWDIR-(unset)}"; } > "$STAND_IN_RECORD"
exit "${STAND_IN_STATUS:-0}"
SH
chmod +x "$stand_in"

# Prepares one case in $work (checkout at $work/repo, home at $work/home). Library places:
#   shared     ../shared/ldraw beside the checkout (read-only, no MODELS)
#   home       ~/ldraw with a writable MODELS folder
#   env        $LDRAWDIR with a writable models folder
#   env-ro     $LDRAWDIR with a models folder whose mode bits say read-only
#   env-gone   $LDRAWDIR names a folder that does not exist
arrange() {
  case_number=$((case_number + 1))
  work="$scratch/case-$case_number"
  mkdir -p "$work/repo/scripts" "$work/home" "$work/cwd"
  cp "$source_dir/scripts/run" "$work/repo/scripts/run"
  : > "$work/err.txt"
  unset LDRAWDIR
  local place
  for place in $1; do
    case "$place" in
      shared) make_library "$work/shared/ldraw"; chmod -R a-w "$work/shared/ldraw" ;;
      home) make_library "$work/home/ldraw"; mkdir "$work/home/ldraw/MODELS" ;;
      env) make_library "$work/env"; mkdir "$work/env/models"; export LDRAWDIR="$work/env" ;;
      env-ro) make_library "$work/env"; mkdir "$work/env/models"; chmod a-w "$work/env/models"
              export LDRAWDIR="$work/env" ;;
      env-gone) export LDRAWDIR="$work/nowhere" ;;
      none) ;;
      *) echo "unknown library place $place"; exit 2 ;;
    esac
  done
}

# Runs the copied script in $work/cwd with the stand-in; prints nothing, returns its status.
run_script() {
  (cd "$work/cwd" && HOME="$work/home" XDG_CACHE_HOME="$work/cache" STAND_IN_RECORD="$work/record.txt" \
     PAWNSMITH_RUN_PROGRAM="$stand_in" "$work/repo/scripts/run" "$@" > "$work/out.txt" 2> "$work/err.txt")
}

# Each case: name | library places | FILE argument | library the program gets (a place, "linked"
# for the writable folder linked to the named place's library, or "(unset)") | stand-in's status.
cases=(
  "the library named by LDRAWDIR|env shared home||env|0"
  "LDRAWDIR before ~/ldraw|env home|model.ldr|env|0"
  "~/ldraw before the shared library|home shared|model.ldr|home|0"
  "the shared library, linked into a writable folder|shared|model.ldr|linked shared|0"
  "a read-only models folder, linked too|env-ro|model.ldr|linked env|0"
  "LDRAWDIR naming no folder falls back|env-gone shared|model.ldr|linked shared|0"
  "no library at all|none|model.ldr|(unset)|0"
  "the program's failure is the script's|home|model.ldr|home|3"
)

library_of() {
  case "$1" in
    env) echo "$work/env" ;;
    home) echo "$work/home/ldraw" ;;
    shared) echo "$work/shared/ldraw" ;;
  esac
}

for row in "${cases[@]}"; do
  IFS='|' read -r case_name places file expected status <<< "$row"
  arrange "$places"
  export STAND_IN_STATUS="$status"
  if [ -n "$file" ]; then run_script "$file"; else run_script; fi
  got_status=$?
  unset STAND_IN_STATUS
  before=$failures
  [ "$got_status" -eq "$status" ] || fail "exit status $got_status, expected $status"
  [ -f "$work/record.txt" ] || { fail "the program was not started"; continue; }
  grep -qx "args=edit ${file:-figure.ldr}" "$work/record.txt" || fail "$(head -n 1 "$work/record.txt"), expected edit ${file:-figure.ldr}"
  got_library="$(sed -n 's/^LDRAWDIR=//p' "$work/record.txt")"
  case "$expected" in
    "(unset)")
      [ "$got_library" = "(unset)" ] || fail "LDRAWDIR=$got_library, expected it unset"
      grep -q "No LDraw library found" "$work/err.txt" || fail "no word that no library was found"
      ;;
    linked*)
      linked="$work/cache/pawnsmith/ldraw"
      origin="$(library_of "${expected#linked }")"
      [ "$got_library" = "$linked" ] || fail "LDRAWDIR=$got_library, expected $linked"
      grep -q "using $linked" "$work/err.txt" || fail "no word of the writable folder it links the library into"
      [ -d "$linked/models" ] && [ ! -L "$linked/models" ] || fail "the writable folder has no models folder of its own"
      [ -w "$linked/models" ] || fail "the writable folder's models folder cannot be written"
      for entry in parts.lst parts p; do
        [ "$(readlink -f "$linked/$entry")" = "$(readlink -f "$origin/$entry")" ] \
          || fail "$entry in the writable folder does not link to the library's"
      done
      ;;
    *)
      want="$(cd "$(library_of "$expected")" && pwd)"
      [ "$got_library" = "$want" ] || fail "LDRAWDIR=$got_library, expected $want"
      if grep -q "using" "$work/err.txt"; then fail "linked a library whose models folder is writable"; fi
      ;;
  esac
  [ "$failures" -eq "$before" ] && passes=$((passes + 1))
done

# Twice over the same cache: the links are made again, not stacked inside the old ones.
case_name="a second run over the same cache"
arrange shared
before=$failures
run_script model.ldr && run_script model.ldr || fail "the second run failed"
[ ! -e "$work/shared/ldraw/parts/parts" ] && [ ! -L "$work/cache/pawnsmith/ldraw/parts/parts" ] \
  || fail "a second run linked inside the first run's links"
[ "$failures" -eq "$before" ] && passes=$((passes + 1))

# The real program on the script, with no display to open the dialog on (or, in a build without the
# desktop front end, no dialog at all): it fails, and FILE stays as it was.
case_name="the real program leaves FILE alone without a dialog"
arrange shared
printf '0 My model\r\n' > "$work/cwd/model.ldr"
(cd "$work/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" \
   XDG_CACHE_HOME="$work/cache" PAWNSMITH_RUN_PROGRAM="$real_program" "$work/repo/scripts/run" model.ldr \
   > "$work/out.txt" 2> "$work/err.txt")
status=$?
before=$failures
# Without a display the program refuses before the dialog would open, and says how to get one.
[ "$status" -eq 1 ] || fail "exit status $status without a display, not 1"
grep -q "xvfb-run" "$work/err.txt" || fail "no word of how to get a display"
[ "$(cat "$work/cwd/model.ldr")" = "$(printf '0 My model\r\n')" ] || fail "the file changed without a Create"
[ "$failures" -eq "$before" ] && passes=$((passes + 1))

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
