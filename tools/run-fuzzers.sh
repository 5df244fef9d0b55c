#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each from its seed corpus.
#   short: a few seconds each (part of "make test")   long: see README
set -euo pipefail
mode=${1:-short}
if ! command -v clang++ >/dev/null; then
  echo "fuzzers: clang++ not found, skipped"; exit 0
fi
ls fuzz/*_fuzzer.cc >/dev/null 2>&1 || { echo "fuzzers: none"; exit 0; }
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRP520_FUZZ=ON -DTRP520_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null
secs=5; [ "$mode" = long ] && secs=${FUZZ_SECONDS:-600}
for src in fuzz/*_fuzzer.cc; do
  name=$(basename "$src" .cc)
  corpus=fuzz/corpus/${name%_fuzzer}
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzzers: $name for ${secs}s"
  ./build-fuzz/"$name" -max_total_time="$secs" -print_final_stats=1 "$work" 2>&1 | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' || true
  rm -rf "$work"
done
