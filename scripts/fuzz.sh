#!/usr/bin/env bash
# Builds the sanitizer preset (asan: clang, address and undefined-behaviour sanitizers, with the
# libFuzzer targets) and runs every fuzz target for a bounded time over its corpus fuzz/corpus/<target>/
# with its dictionary fuzz/dict/<target>.dict when there is one. What a run grows collects in
# build/fuzz/corpus/<target>/; afterwards the inputs of it that reach code the corpus does not
# are merged into fuzz/corpus/<target>/ (libFuzzer's -merge=1), so that the next run, and the
# suite that replays the corpus, start from there: commit what it adds. Findings go to
# build/fuzz/findings/; the script fails when a target finds one. Each target's rate (inputs a second),
# coverage (edges and features reached) and corpus growth are printed. Two targets run at a
# time (NAVORA_FUZZ_JOBS).
# Usage: scripts/fuzz.sh [seconds per target]   (default 20)
#   NAVORA_FUZZ_SEED=N    the random seed (default 0: libFuzzer picks one and prints it)
#   NAVORA_FUZZ_MERGE=0   leave fuzz/corpus/ as it is
#   NAVORA_FUZZ_JOBS=N    targets run at a time (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
seed="${NAVORA_FUZZ_SEED:-0}"
merge="${NAVORA_FUZZ_MERGE:-1}"
command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (package clang)"; exit 1; }
scripts/setup.sh asan
root="$PWD"
findings="$root/build/fuzz/findings"
mkdir -p "$findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# One target's run, its merge and its summary line (a finding: its log's end instead).
fuzz_one() {
  local exe="$1" name="${1##*/fuzz_}" status=0
  local corpus="fuzz/corpus/$name"
  local work="$root/build/fuzz/corpus/$name"
  local log="build/fuzz/$name.log"
  mkdir -p "$work" "$corpus"
  local options=(-timeout=25 -rss_limit_mb=4096)
  [ -f "fuzz/dict/$name.dict" ] && options+=(-dict="fuzz/dict/$name.dict")
  local before=$(find "$corpus" -maxdepth 1 -type f ! -name '.*' | wc -l)
  echo "fuzz: $name for ${seconds}s"
  if ! "$exe" "${options[@]}" -seed="$seed" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" "$work" "$corpus" > "$log" 2>&1; then
    echo "fuzz: $name FOUND A FAULT ($log, input in $findings/):"
    grep -v '^    #' "$log" | tail -40
    return 1
  fi
  # The rate and the coverage the run ended with (libFuzzer's last status line and its stats).
  local runs rate coverage used added
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  coverage=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  used=$(grep -Eo 'INFO: Seed: [0-9]+' "$log" | head -1 | grep -Eo '[0-9]+$' || true)
  added=0
  if [ "$merge" = 1 ]; then
    # Only inputs that add coverage to fuzz/corpus/<target>/ are copied into it.
    if "$exe" "${options[@]}" -merge=1 "$corpus" "$work" > "build/fuzz/$name.merge.log" 2>&1; then
      local after
      after=$(find "$corpus" -maxdepth 1 -type f ! -name '.*' | wc -l)
      added=$((after - before))
    else
      echo "fuzz: $name: the merge failed (build/fuzz/$name.merge.log)"
      status=1
    fi
  fi
  echo "fuzz: $name ${runs:-?} inputs, ${rate:-?} a second, ${coverage:-cov: ?}, seed ${used:-$seed}," \
       "corpus $before + $added"
  return $status
}

# Two targets at a time: each run is bounded by the clock, so two cores give each a core of its
# own and the whole takes half as long. Each target's output is printed when it is done.
jobs="${NAVORA_FUZZ_JOBS:-2}"
pids=()
names=()
for exe in build/asan/fuzz/fuzz_*; do
  name="${exe##*/fuzz_}"
  fuzz_one "$exe" > "build/fuzz/$name.summary" 2>&1 &
  pids+=($!)
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "build/fuzz/${names[$i]}.summary"
done
exit $status
