#!/usr/bin/env bash
# The Windows part of make test: the cross-built unit tests and the COM
# port exchange (tests/wine/), both under wine. A script that cannot run
# here (no wine, no cross build) is reported as skipped with its reason,
# never as passed; a failure fails make test.
set -uo pipefail
cd "$(dirname "$0")/.."
passed=0 failed=0 skipped=0
run() {
  local name=$1
  shift
  echo "== wine: $name"
  local out status
  out=$(mktemp)
  bash "$@" 2>&1 | tee "$out"
  status=${PIPESTATUS[0]}
  case $status in
    0) passed=$((passed + 1)) ;;
    77) skipped=$((skipped + 1)); echo "SKIPPED: wine $name: $(grep -m1 '^SKIP' "$out" | sed 's/^SKIP: //')" ;;
    *) failed=$((failed + 1)); echo "FAILED: wine $name (exit $status)" ;;
  esac
  rm -f "$out"
}
run unit_tests tests/wine/unit_tests.sh build-windows
run radio_exchange tests/wine/radio_exchange.sh build-windows build
run text_printer tests/wine/text_printer.sh build-windows build
run commands tests/wine/commands.sh build-windows build
run station tests/wine/station.sh build-windows build
echo "wine: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
