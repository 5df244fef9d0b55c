#!/usr/bin/env bash
# Runs the whole test binary under valgrind memcheck: any invalid read or
# write, use of uninitialised memory, or leak at exit fails the check.
#   tools/valgrind-check.sh [gtest filter]
# Builds ./build first (RelWithDebInfo, like "make build"). Exits 0 when
# valgrind is not installed (reported as skipped).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v valgrind >/dev/null; then
  echo "valgrind-check: valgrind not found, skipped"; exit 0
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target trp520_tests trp520 >/dev/null
filter=${1:-*}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s)
status=0
# Children forked by the tests (limits, identities) stay under memcheck;
# programs they start (the real binary, tmux) are not followed.
valgrind --tool=memcheck --leak-check=full --error-exitcode=1 \
  --errors-for-leak-kinds=definite,indirect,possible --show-leak-kinds=definite,indirect,possible \
  --num-callers=30 ./build/trp520_tests --gtest_filter="$filter" >"$log" 2>&1 || status=$?
grep -E '^\[  (PASSED|FAILED) |ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|All heap blocks' "$log" | sort -u || true
echo "valgrind-check: $(($(date +%s) - start))s"
if [ "$status" -ne 0 ]; then
  echo "valgrind-check: FAILED (exit $status); the report:"
  grep -E '^==[0-9]+==' "$log" | head -n 200
  exit 1
fi
echo "valgrind-check: clean"
