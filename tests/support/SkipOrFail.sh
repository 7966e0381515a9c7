# Sourced by the shell tests: `skip_without WHAT REASON` ends the test for want of WHAT, as skipped
# (exit 77, the suite's skip code) with REASON, or, under CI=true, which installs every dependency,
# as failed (exit 1) naming what is missing.
skip_without() {
  local ci="${CI:-}"
  case "${ci,,}" in
    true | 1)
      echo "FAIL: $1 is missing, and CI=true requires every dependency: $2" >&2
      exit 1
      ;;
  esac
  echo "Skipped: $2" >&2
  exit 77
}
