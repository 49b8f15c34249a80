#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks (only when missing), then configures and builds:
# everything, or only the targets named (with what they need).
# Usage: scripts/setup.sh [preset] [target...]   (preset: default | asan | tsan; default: default)
# The build runs CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set, else one per processor.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcairo2-dev libfontconfig-dev libfreetype-dev fonts-dejavu-core libpng-dev
)
if [ -f scripts/packages.txt ]; then
  while read -r p; do [ -n "$p" ] && [ "${p#\#}" = "$p" ] && packages+=("$p"); done < scripts/packages.txt
fi

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    "${sudo_cmd[@]}" apt-get update
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

# A comma-decimal locale for the tests of number text (package locales); without it they
# compile one of their own with localedef, or say what is missing.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "setup: generating the locale de_DE.UTF-8"
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
    echo "setup: could not generate de_DE.UTF-8; the locale tests compile their own"
fi

# The sanitizer build compiles the PNG decoder's source into its fuzz targets with coverage,
# when the source can be fetched (NAVORA_FETCH_SOURCES=0: never fetch, use the system's library).
if [ "${NAVORA_FETCH_SOURCES:-1}" != 0 ] && { [ "$preset" = asan ] || [ "$preset" = fuzz ]; }; then
  scripts/fuzz-sources.sh
fi

targets=()
[ $# -gt 1 ] && targets=(--target "${@:2}")
jobs=()
[ -z "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] && jobs=(-j "$(nproc)")
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" "${jobs[@]}" "${targets[@]}"
