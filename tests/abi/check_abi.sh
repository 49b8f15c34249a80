#!/usr/bin/env bash
# The installed shared object still exports every symbol of its checked-in list: a symbol that
# disappears breaks hosts built against an earlier release of the same major version. New
# symbols are allowed (they are reported, so that the list can take them in).
# Strong definitions (functions, data) and the vague-linkage objects of exported classes (vtables,
# typeinfo) are listed; weak copies of inline functions are not, since any host compiles its own.
# Usage: check_abi.sh <libX.so> <X.symbols>           check
#        check_abi.sh --update <libX.so> <X.symbols>  write the list from the library
set -euo pipefail
update=0
if [ "${1:-}" = "--update" ]; then update=1; shift; fi
lib="$1"
list="$2"
exported=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TDBRV]$/ {print $3}' | LC_ALL=C sort -u)
if [ "$update" = 1 ]; then
  { echo "# Exported symbols of $(basename "$lib"); written by tests/abi/check_abi.sh --update."
    echo "$exported"; } > "$list"
  echo "wrote $(echo "$exported" | wc -l) symbols to $list"
  exit 0
fi
[ -n "$exported" ] || { echo "$lib exports nothing"; exit 1; }
expected=$(grep -v '^#' "$list" | LC_ALL=C sort -u)
missing=$(LC_ALL=C comm -23 <(echo "$expected") <(echo "$exported"))
added=$(LC_ALL=C comm -13 <(echo "$expected") <(echo "$exported"))
if [ -n "$added" ]; then
  echo "new exports (allowed; run with --update to list them):"; echo "$added" | c++filt | sed 's/^/  + /'
fi
if [ -n "$missing" ]; then
  echo "exports gone from $(basename "$lib"):"; echo "$missing" | c++filt | sed 's/^/  - /'
  exit 1
fi
echo "$(echo "$expected" | wc -l) listed exports present"
