#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each from its seed corpus.
#   short: a few seconds each (part of "make test")   long: see docs/developing.md
# Exits non-zero when a fuzzer finds a crash; the input that crashed is kept
# in build-fuzz/artifacts/.
set -euo pipefail
mode=${1:-short}
if ! command -v clang++ >/dev/null; then
  echo "fuzzers: clang++ not found, skipped"; exit 0
fi
ls fuzz/*_fuzzer.cc >/dev/null 2>&1 || { echo "fuzzers: none"; exit 0; }
cmake --preset fuzz -DTRP520_WERROR="${WERROR:-ON}" >/dev/null
targets=()
for src in fuzz/*_fuzzer.cc; do targets+=("$(basename "$src" .cc)"); done
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}" >/dev/null
secs=5; [ "$mode" = long ] && secs=${FUZZ_SECONDS:-600}
artifacts=build-fuzz/artifacts
mkdir -p "$artifacts"
failed=0
for name in "${targets[@]}"; do
  corpus=fuzz/corpus/${name%_fuzzer}
  work=$(mktemp -d)
  : "${work:?}"  # the corpus is copied into it
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzzers: $name for ${secs}s"
  log=$(mktemp)
  status=0
  # An input that runs for more than 10 s is a hang, and fails the run.
  ./build-fuzz/"$name" -max_total_time="$secs" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$work" >"$log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Test unit written' "$log" || true
  if [ "$status" -ne 0 ]; then
    echo "fuzzers: $name FAILED (exit $status); full log:"
    tail -n 60 "$log"
    failed=1
  fi
  rm -rf "$work" "$log"
done
exit "$failed"
