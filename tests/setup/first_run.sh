#!/usr/bin/env bash
# A new machine's first "make run": it installs only what building and
# running the program needs, a missing test package never stops it for a
# user who is not root, the build configures without the tests' packages
# and builds the program alone, and the data files saved while trying it
# stay out of git.
#   bash tests/setup/first_run.sh      (from the top of the checkout)
set -euo pipefail
cd "$(dirname "$0")/../.."
TOP=$PWD
work=$(mktemp -d)
: "${work:?mktemp gave no directory}"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# 1. tools/deps.sh for a user who is not root, on a machine with exactly
# the program's packages: "run" asks for nothing more, the full set names
# the tests' packages only.
mkdir -p "$work/bin"
run_packages="g++ cmake make pkg-config libncurses-dev libhpdf-dev"
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
cat >"$work/bin/dpkg-query" <<DPKG
#!/bin/sh
for a; do last=\$a; done
for p in $run_packages; do [ "\$last" = "\$p" ] && { printf 'install ok installed'; exit 0; }; done
exit 1
DPKG
printf '#!/bin/sh\nexit 1\n' >"$work/bin/clang++"
chmod +x "$work/bin/"*
status=0
PATH="$work/bin:$PATH" bash tools/deps.sh run >"$work/out" 2>&1 || status=$?
[ "$status" = 0 ] || fail "deps.sh run: exit $status: $(cat "$work/out")"
[ ! -s "$work/out" ] || fail "deps.sh run said: $(cat "$work/out")"
status=0
PATH="$work/bin:$PATH" bash tools/deps.sh >"$work/out" 2>&1 || status=$?
[ "$status" = 1 ] || fail "deps.sh without the tests' packages: exit $status"
line=$(grep 'sudo apt-get install' "$work/out") || fail "deps.sh gave no install line: $(cat "$work/out")"
for p in libgtest-dev tmux cups clang; do
  grep -qw -- "$p" <<<"$line" || fail "the install line lacks $p: $line"
done
for p in $run_packages; do
  ! grep -qw -- "$p" <<<"$line" || fail "the install line names $p, which is installed: $line"
done
echo "ok: deps.sh run asks only for the program's packages"

# 2. make run installs the "run" set, builds the program alone and starts
# it in run/.
plan=$(make -n run JOBS=2 2>/dev/null)
grep -q 'tools/deps.sh run' <<<"$plan" || fail "make run does not install the run set: $plan"
grep -q -- '--target trp520$' <<<"$plan" || fail "make run builds more than the program: $plan"
! grep -q 'trp520_tests' <<<"$plan" || fail "make run builds the tests: $plan"
grep -q 'cd run && ../build/trp520' <<<"$plan" || fail "make run does not start the program in run/: $plan"
echo "ok: make run builds the program alone and starts it in run/"

# 3. The build configures without GoogleTest, with the program as its
# target and no test.
command -v cmake >/dev/null || { echo "SKIP: no cmake"; exit 77; }
cmake -S "$TOP" -B "$work/build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DTRP520_BENCH=OFF >"$work/cmake.log" 2>&1 ||
  fail "no configure without GoogleTest: $(tail -5 "$work/cmake.log")"
grep -q 'GoogleTest not found: only the program is built' "$work/cmake.log" || fail "configure did not say why no tests"
targets=$(cmake --build "$work/build" --target help 2>/dev/null)
grep -qE '(^|[ .])trp520$' <<<"$targets" || fail "no trp520 target: $targets"
! grep -q 'trp520_tests' <<<"$targets" || fail "a test target without GoogleTest"
echo "ok: configured without GoogleTest"

# 4. What is saved while trying the program stays out of git.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  for f in run/FROTA.DAT run/listagem.pdf run/trace.txt; do
    git check-ignore -q "$f" || fail "$f would show up in git status"
  done
  echo "ok: run/ is ignored by git"
fi
echo "first run: ok"
