#!/usr/bin/env bash
# The release package as a user installs it: unpacked into a fresh wine prefix, its Plugins folder
# beside a host program, which loads the plug-in from there, opens the dialog and presses "Create";
# the figure must be the one the package's pawnsmith.exe composes from the shipped catalogue.
#   package_test.sh SOURCE_DIR ZIP HOST_PROGRAM SCRATCH
set -uo pipefail
source_dir=$1
zip=$2
host_program=$3
scratch=$4
. "$source_dir/tests/support/SkipOrFail.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$zip" ] || skip_without "the release package" "$zip is not built (scripts/package-windows builds it)"
command -v unzip >/dev/null 2>&1 || skip_without unzip "unzip is not installed (Debian package unzip)"
command -v wine >/dev/null 2>&1 || skip_without wine "wine is not installed (Debian packages wine, wine32:i386)"
readonly size_limit=3000000

# What the package holds.
listing=$(unzip -Z1 "$zip") || fail "$zip is not a zip file"
for entry in Plugins/PluginPawnsmith.dll Plugins/MiniPart.ini Plugins/Templates.ini README.txt pawnsmith.exe \
  licences/mingw-w64.txt licences/gcc-runtime-libraries.txt licences/nlohmann-json.txt; do
  grep -qx "$entry" <<<"$listing" || fail "the package lacks $entry"
done
grep -q 'Runtime Library Exception' <(unzip -p "$zip" licences/gcc-runtime-libraries.txt) ||
  fail "the GCC runtime notice lacks the runtime library exception"
cmp -s <(unzip -p "$zip" Plugins/MiniPart.ini) "$source_dir/plugin/MiniPart.ini" ||
  fail "the packaged MiniPart.ini is not the generated catalogue plugin/MiniPart.ini"
cmp -s <(unzip -p "$zip" Plugins/Templates.ini) "$source_dir/plugin/Templates.ini" ||
  fail "the packaged Templates.ini is not the shipped plugin/Templates.ini"
grep -q 'catalogue --generate' <(unzip -p "$zip" README.txt) || fail "README.txt does not say how to regenerate the catalogue"

work=$(mktemp -d "$scratch/package-test.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all
cleanup() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
env -u DISPLAY wineboot --init >/dev/null 2>&1 || skip_without "a wine prefix" "wine cannot set up the prefix $WINEPREFIX"
wineserver -w

# The user unpacks the archive into the host's folder.
host=$WINEPREFIX/drive_c/Kelvra
mkdir -p "$host"
unzip -q "$zip" -d "$host" || fail "cannot unpack $zip"
size=$(stat -c %s "$host/Plugins/PluginPawnsmith.dll")
[ "$size" -lt "$size_limit" ] || fail "the packaged plug-in has $size bytes, the limit is $size_limit"
cp "$host_program" "$host/Kelvra.exe"

# The reference: the packaged program's default figure from the packaged catalogue.
wine 'C:\Kelvra\pawnsmith.exe' figure --config 'C:\Kelvra\Plugins\MiniPart.ini' >"$host/expected.txt" ||
  fail "pawnsmith.exe figure failed"
wineserver -w
[ -s "$host/expected.txt" ] || fail "pawnsmith.exe figure printed nothing"
# The shipped templates are found beside the packaged catalogue: their default figure is the new one.
wine 'C:\Kelvra\pawnsmith.exe' figure --config 'C:\Kelvra\Plugins\MiniPart.ini' --template 'Default Figure' \
  >"$host/template.txt" || fail "pawnsmith.exe figure --template failed"
wineserver -w
cmp -s "$host/template.txt" "$host/expected.txt" || fail "the packaged template \"Default Figure\" is not the default figure"

PAWNSMITH_INSTALLED_FIGURE='C:\Kelvra\expected.txt' \
  "$source_dir/tests/win32/RunOnVirtualDisplay.sh" "$WINEPREFIX" "$host/Kelvra.exe"
