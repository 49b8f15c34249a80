#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, address and undefined-behaviour sanitizers) and runs
# every fuzz target for a bounded time, one after the other, over its corpus fuzz/corpus/<target>/
# with its dictionary fuzz/dict/<target>.dict when there is one. What a run grows collects in
# build/fuzz/corpus/<target>/; afterwards the inputs of it that reach code the corpus does not
# are merged into fuzz/corpus/<target>/ (libFuzzer's -merge=1), so that the next run, and the
# suite that replays the corpus, start from there: commit what it adds. Findings go to
# build/fuzz/findings/; the script fails on the first one. Each target's rate (inputs a second),
# coverage (edges and features reached) and corpus growth are printed.
# Usage: scripts/fuzz.sh [seconds per target]   (default 20)
#   NAVORA_FUZZ_SEED=N    the random seed (default 0: libFuzzer picks one and prints it)
#   NAVORA_FUZZ_MERGE=0   leave fuzz/corpus/ as it is
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
seed="${NAVORA_FUZZ_SEED:-0}"
merge="${NAVORA_FUZZ_MERGE:-1}"
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (package clang)"; exit 1; }
scripts/setup.sh fuzz
root="$PWD"
findings="$root/build/fuzz/findings"
mkdir -p "$findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for exe in build/fuzz/fuzz/fuzz_*; do
  name="${exe##*/fuzz_}"
  corpus="fuzz/corpus/$name"
  work="$root/build/fuzz/corpus/$name"
  log="build/fuzz/$name.log"
  mkdir -p "$work" "$corpus"
  options=(-timeout=25 -rss_limit_mb=4096)
  [ -f "fuzz/dict/$name.dict" ] && options+=(-dict="fuzz/dict/$name.dict")
  before=$(find "$corpus" -maxdepth 1 -type f ! -name '.*' | wc -l)
  echo "fuzz: $name for ${seconds}s"
  if ! "$exe" "${options[@]}" -seed="$seed" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" "$work" "$corpus" > "$log" 2>&1; then
    echo "fuzz: $name FOUND A FAULT ($log, input in $findings/):"
    grep -v '^    #' "$log" | tail -40
    status=1
    continue
  fi
  # The rate and the coverage the run ended with (libFuzzer's last status line and its stats).
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  coverage=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  used=$(grep -Eo 'INFO: Seed: [0-9]+' "$log" | head -1 | grep -Eo '[0-9]+$' || true)
  added=0
  if [ "$merge" = 1 ]; then
    # Only inputs that add coverage to fuzz/corpus/<target>/ are copied into it.
    if "$exe" "${options[@]}" -merge=1 "$corpus" "$work" > "build/fuzz/$name.merge.log" 2>&1; then
      after=$(find "$corpus" -maxdepth 1 -type f ! -name '.*' | wc -l)
      added=$((after - before))
    else
      echo "fuzz: $name: the merge failed (build/fuzz/$name.merge.log)"
      status=1
    fi
  fi
  echo "fuzz: $name ${runs:-?} inputs, ${rate:-?} a second, ${coverage:-cov: ?}, seed ${used:-$seed}," \
       "corpus $before + $added"
done
exit $status
