#!/usr/bin/env bash
# Builds the Debian package of the library (headers, shared objects, resource modules, CMake
# package, navora.pc) from the default preset and checks it: its contents, its dependencies, and
# the example host built against the unpacked package and run headless from it.
# Usage: scripts/package.sh            -> build/default/navora_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cmake --preset default >/dev/null
cmake --build --preset default -j 6
cd build/default
rm -f navora_*.deb
cpack -G DEB >/dev/null
deb=$(ls navora_*.deb)
echo "package: build/default/$deb"
dpkg-deb --info "$deb" | sed -n 's/^ *\(Package\|Version\|Depends\|Architecture\):/  \1:/p'
# Unpacked into a scratch root, the package serves a host as an install does.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
for f in usr/lib/libNavoraBridge.so.0 usr/lib/libNavoraPlatform.so.0 usr/lib/en-US/NavoraRes.nvres \
         usr/lib/cmake/Navora/NavoraConfig.cmake usr/lib/pkgconfig/navora.pc usr/include/Navora/navora/INavoraEngine.h; do
  [ -e "$scratch/root/$f" ] || { echo "missing from the package: /$f"; exit 1; }
done
cmake -S "$root/examples/minimal-host" -B "$scratch/host" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/root/usr" >/dev/null
cmake --build "$scratch/host" >/dev/null
"$scratch/host/minimal-host" --headless >/dev/null
echo "the example host builds against the unpacked package and runs"
