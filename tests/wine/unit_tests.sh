#!/usr/bin/env bash
# The unit and screen tests of the Windows build (trp520_tests.exe, made by
# make windows-tests), run under wine.
# Usage: unit_tests.sh WINDOWS_BUILD_DIR   (exit 77: skipped, with the reason)
set -euo pipefail
tests_exe=$(realpath -m "$1/trp520_tests.exe")
[ -f "$tests_exe" ] || { echo "SKIP: $tests_exe is not built (make windows-tests builds it)"; exit 77; }
WINE_WORK=$(mktemp -d)
: "${WINE_WORK:?}"
. "$(dirname "$0")/lib.bash"
trap 'wine_stop; rm -rf "$WINE_WORK"' EXIT
wine_init
# The tests make their temporary directories under TEMP (the prefix's own).
cd "$WINE_WORK"
timeout 600 "$WINE" "$tests_exe" --gtest_brief=1 </dev/null
