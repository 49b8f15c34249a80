#!/usr/bin/env bash
# The headless viewer demo (viewer/scripts/demo.txt) once under valgrind's memcheck, on the
# default build: fails on any memory error or on memory lost ("definitely" or "indirectly").
# Usage: scripts/valgrind.sh [MODEL]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v valgrind >/dev/null || { echo "valgrind: the package valgrind is missing"; exit 1; }
scripts/setup.sh default
out=build/default/valgrind-demo
log=build/default/valgrind-demo.log
mkdir -p "$out"
set +e
valgrind --tool=memcheck --error-exitcode=99 --suppressions=scripts/valgrind.supp --leak-check=full --errors-for-leak-kinds=definite,indirect \
  --show-leak-kinds=definite,indirect --num-callers=30 --log-file="$log" \
  build/default/bin/navora-viewer --headless --no-history --script viewer/scripts/demo.txt --out "$out" "$@"
status=$?
set -e
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|All heap blocks" "$log" | sed 's/^==[0-9]*== /valgrind: /'
if [ "$status" -ne 0 ]; then
  echo "valgrind: the demo failed under memcheck (exit $status); see $log"
  exit 1
fi
echo "valgrind: clean ($log)"
