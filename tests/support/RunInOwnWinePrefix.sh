#!/usr/bin/env bash
# Runs one Windows program under wine in a wine prefix of its own, and returns only once every
# process of that prefix has ended:
#   RunInOwnWinePrefix.sh [--template PREFIX] [--runs FOLDER] program.exe [arguments...]
#
# Wine leaves its server and its system processes (services, plugplay, explorer) running after a
# program ends, and they hold the program's standard output open: CTest then waits for them, and a
# test that took a second takes a minute. So each run gets a copy of a template prefix, its server
# is ended (wineserver -k, then -w to wait for it) and the copy is removed.
#
# The template is PREFIX (default $WINEPREFIX; made on first use, once, under a lock); the copies
# go under FOLDER (default: the temporary folder). The program's exit status passes on.
set -uo pipefail
template=${WINEPREFIX:-$HOME/.wine}
scratch=${TMPDIR:-/tmp}
while [ $# -ge 2 ]; do
  case "$1" in
    --template) template=$2; shift 2 ;;
    --runs) scratch=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--template PREFIX] [--runs FOLDER] program.exe [arguments...]" >&2; exit 2; }
. "$(dirname "$0")/SkipOrFail.sh"
command -v wine >/dev/null 2>&1 || skip_without wine "wine is not installed (Debian packages wine, wine32:i386)"

export WINEDEBUG=${WINEDEBUG:--all}

# The template is made once; parallel runs wait for the first to finish it.
mkdir -p "$(dirname "$template")" "$scratch"
(
  flock 9
  if [ ! -f "$template/system.reg" ]; then
    WINEPREFIX=$template env -u DISPLAY wineboot --init >/dev/null 2>&1
  fi
  # A wine update brings the template up to date here, not in every copy.
  WINEPREFIX=$template wineserver -w
) 9>"$template.lock"
[ -f "$template/system.reg" ] || skip_without "a wine prefix" "wine cannot set up the prefix $template"

own=$(mktemp -d "$scratch/pawnsmith-wine.XXXXXX")
end_prefix() {
  WINEPREFIX=$own wineserver -k >/dev/null 2>&1
  WINEPREFIX=$own wineserver -w >/dev/null 2>&1
  rm -rf "$own"
}
trap end_prefix EXIT
cp -a "$template/." "$own/"

WINEPREFIX=$own wine "$@"
status=$?
exit "$status"
