#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, address and undefined-behaviour sanitizers) and runs
# every fuzz target for a bounded time, one after the other, over its seed corpus
# fuzz/corpus/<target>/ (new inputs collect in build/fuzz/corpus/<target>/, findings in
# build/fuzz/findings/). Fails on the first finding. The seed is fixed, so that a run repeats
# the last one as far as the time allows.
# Usage: scripts/fuzz.sh [seconds per target]   (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (package clang)"; exit 1; }
scripts/setup.sh fuzz
root="$PWD"
findings="$root/build/fuzz/findings"
mkdir -p "$findings"
status=0
for exe in build/fuzz/fuzz/fuzz_*; do
  name="${exe##*/fuzz_}"
  work="$root/build/fuzz/corpus/$name"
  mkdir -p "$work"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  echo "fuzz: $name for ${seconds}s"
  if ! ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
      "$exe" -seed=1 -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" "$work" "${seeds[@]}" > "build/fuzz/$name.log" 2>&1; then
    echo "fuzz: $name FOUND A FAULT (build/fuzz/$name.log, input in $findings/):"
    grep -v '^    #' "build/fuzz/$name.log" | tail -40
    status=1
  fi
  grep -E '^stat::number_of_executed_units' "build/fuzz/$name.log" | sed "s/^/fuzz: $name /" || true
done
exit $status
