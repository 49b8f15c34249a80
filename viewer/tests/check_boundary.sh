#!/usr/bin/env bash
# The viewer is a host like any other: its sources include from the library only the exported
# headers (include/navora/), never a header of the library's own folders, and its programs load
# libNavoraBridge.so (and the platform layers' libNavoraPlatform.so) rather than holding a copy.
# Usage: check_boundary.sh VIEWER_SOURCE_DIR LIBRARY_SOURCE_DIR PROGRAM...
set -euo pipefail
viewer="$1"
library="$2"
shift 2
status=0

# Every folder of the library's sources, as an include names it ("core/…", "src/core/…").
folders=$(find "$library" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | paste -sd'|')
[ -n "$folders" ] || { echo "no library folders under $library"; exit 1; }
pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](\.\./)*(src/|($folders)/)"
# The viewer's own sources and tests, and its fuzz targets.
sources=$( (find "$viewer" -type f \( -name '*.cpp' -o -name '*.h' \); \
           find "$viewer/../fuzz" -maxdepth 1 -type f -name 'Viewer*.cpp') | sort)
[ -n "$sources" ] || { echo "no viewer sources under $viewer"; exit 1; }
if hits=$(grep -nE "$pattern" $sources); then
  echo "viewer sources include library internals:"; echo "$hits"; status=1
fi

for program in "$@"; do
  needed=$(readelf -d "$program" | awk '/\(NEEDED\)/ {gsub(/[\[\]]/, "", $5); print $5}')
  for lib in libNavoraBridge.so libNavoraPlatform.so; do
    # By soname: libNavoraBridge.so.<major>.
    if ! echo "$needed" | grep -qxE "${lib//./\\.}(\\.[0-9]+)*"; then
      echo "$program does not load $lib (NEEDED: $(echo $needed))"; status=1
    fi
  done
done
[ $status -eq 0 ] && echo "boundary ok"
exit $status
