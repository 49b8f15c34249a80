#!/usr/bin/env bash
# scripts/viewer.sh and scripts/setup.sh with stand-ins for cmake, dpkg-query and the viewer:
# the viewer script builds the viewer target alone and then runs it; the set-up builds every
# target without targets named, and runs CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/bin" "$work/build/default/bin"
cp "$source_dir/scripts/setup.sh" "$source_dir/scripts/viewer.sh" "$work/scripts/"
[ -f "$source_dir/scripts/packages.txt" ] && cp "$source_dir/scripts/packages.txt" "$work/scripts/"
log="$work/log"
cat > "$work/bin/cmake" <<STUB
#!/usr/bin/env bash
echo "cmake \$*" >> "$log"
STUB
cat > "$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
echo "install ok installed"
STUB
cat > "$work/build/default/bin/navora-viewer" <<STUB
#!/usr/bin/env bash
echo "viewer \$*" >> "$log"
STUB
chmod +x "$work/bin/cmake" "$work/bin/dpkg-query" "$work/build/default/bin/navora-viewer"
export PATH="$work/bin:$PATH"

fail() { echo "FAIL: $1"; echo "--- log:"; cat "$log"; exit 1; }

env -u CMAKE_BUILD_PARALLEL_LEVEL DISPLAY=:77 "$work/scripts/viewer.sh" model.obj --up +z >/dev/null
builds=$(grep "^cmake --build" "$log")
[ "$builds" = "cmake --build --preset default -j $(nproc) --target navora-viewer" ] || fail "viewer.sh built: $builds"
grep -q "^viewer model.obj --up +z$" "$log" || fail "viewer.sh did not run the viewer with its arguments"
[ "$(grep -n "^viewer" "$log" | cut -d: -f1)" -gt "$(grep -n "^cmake --build" "$log" | cut -d: -f1)" ] ||
  fail "the viewer ran before its build"

: > "$log"
CMAKE_BUILD_PARALLEL_LEVEL=3 NAVORA_FETCH_SOURCES=0 "$work/scripts/setup.sh" asan
builds=$(grep "^cmake --build" "$log")
# cmake --build takes the job count from the variable itself when no -j is given.
[ "$builds" = "cmake --build --preset asan" ] || fail "setup.sh with CMAKE_BUILD_PARALLEL_LEVEL built: $builds"
grep -q "^cmake --preset asan$" "$log" || fail "setup.sh did not configure the preset"
echo ok
