#!/usr/bin/env bash
# Runs the whole test binary under valgrind memcheck: any invalid read or
# write, use of uninitialised memory, or leak at exit fails the check.
#   tools/valgrind-check.sh [--e2e] [gtest filter]
# --e2e also runs every end-to-end script with the real binary under
# memcheck (about a minute and a half more).
# Builds ./build first (the release preset, like "make build"). Exits 0 when
# valgrind is not installed (reported as skipped).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v valgrind >/dev/null; then
  echo "valgrind-check: valgrind not found, skipped"; exit 0
fi
e2e=0
if [ "${1:-}" = --e2e ]; then e2e=1; shift; fi
cmake --preset release -DTRP520_WERROR="${WERROR:-ON}" >/dev/null
cmake --build --preset release -j "$(nproc)" >/dev/null
filter=${1:-*}
log=$(mktemp)
logs=$(mktemp -d)
: "${log:?}" "${logs:?}"  # the wrapped binary is written under it
trap 'rm -f "$log"; rm -rf "$logs"' EXIT
start=$(date +%s)
status=0
# Children forked by the tests (limits, identities) stay under memcheck;
# programs they start (the real binary, tmux) are not followed.
valgrind --tool=memcheck --leak-check=full --error-exitcode=1 --suppressions=tools/valgrind.supp \
  --errors-for-leak-kinds=definite,indirect,possible --show-leak-kinds=definite,indirect,possible \
  --num-callers=30 ./build/trp520_tests --gtest_filter="$filter" >"$log" 2>&1 || status=$?
grep -E '^\[  (PASSED|FAILED) |ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|All heap blocks' "$log" | sort -u || true
echo "valgrind-check: $(($(date +%s) - start))s"
# A forked child ends with its own status, so its errors count from the log.
if [ "$status" -eq 0 ] && grep -qE '^==[0-9]+== ERROR SUMMARY: [1-9]' "$log"; then status=1; fi
if [ "$status" -ne 0 ]; then
  echo "valgrind-check: FAILED (exit $status); the report:"
  grep -E '^==[0-9]+==' "$log" | head -n 200
  exit 1
fi
echo "valgrind-check: test binary clean"
[ "$e2e" -eq 1 ] || exit 0

# The real binary, wrapped, in every end-to-end script. The scripts check
# the exit statuses they expect; memcheck turns an error into status 99
# and leaves its report in one log per process.
printf '#!/bin/sh\nexec valgrind -q --leak-check=full --error-exitcode=99 --log-file="%s/memcheck.%%p.log" "%s" "$@"\n' \
  "$logs" "$PWD/build/trp520" >"$logs/trp520"
chmod +x "$logs/trp520"
failed=0
for script in tests/e2e/*.sh; do
  rc=0
  out=$(bash "$script" "$logs/trp520" "$PWD/build" 2>&1) || rc=$?
  case $rc in
    0) echo "valgrind-check: $(basename "$script"): passed" ;;
    77) echo "valgrind-check: $(basename "$script"): skipped" ;;
    *) echo "valgrind-check: $(basename "$script"): FAILED ($rc)"; echo "$out" | tail -n 30; failed=1 ;;
  esac
done
# Reports other than the notes on the serial port's exclusive-use ioctls.
reports() {
  cat "$logs"/memcheck.*.log 2>/dev/null |
    grep -v -e 'unhandled ioctl' -e 'spurious value errors' -e 'README_MISSING_SYSCALL_OR_IOCTL' || true
}
if [ -n "$(reports)" ]; then
  echo "valgrind-check: the real binary has memcheck reports:"
  reports | head -n 200
  failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "valgrind-check: real binary clean in $(ls "$logs"/memcheck.*.log 2>/dev/null | wc -l) runs"
