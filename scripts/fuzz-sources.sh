#!/usr/bin/env bash
# Fetches the Debian source of the PNG decoder (libpng1.6) the system's library is built from
# into build/fuzz-sources/libpng/, once, so that the fuzz preset compiles it into the fuzz
# targets with coverage: a damaged image then leads the fuzzer through the decoder's own
# branches, which the system's uninstrumented library hides. Uses a source list of its own
# (the machine's apt configuration is left alone). Without network the fuzz targets fall back
# to the system's library, and say so when they are configured.
# Usage: scripts/fuzz-sources.sh
set -euo pipefail
cd "$(dirname "$0")/.."
dest="build/fuzz-sources/libpng"
[ -f "$dest/png.c" ] && exit 0
command -v dpkg-source >/dev/null || { echo "fuzz-sources: dpkg-source is missing (package dpkg-dev)"; exit 0; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial" "$work/src"
# The suites the machine's own list names, as source entries.
cat > "$work/parts/debian-src.sources" <<'LIST'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
LIST
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/parts"
             -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
if ! apt-get "${apt_options[@]}" -qq update >/dev/null 2>&1; then
  echo "fuzz-sources: the source lists could not be read; the fuzz targets use the system's PNG library"
  exit 0
fi
# The newest source of the installed upstream version that the archive still serves.
upstream=$(dpkg-query -W -f='${Version}' libpng-dev 2>/dev/null | sed 's/-.*//')
fetched=0
for version in $(apt-cache "${apt_options[@]}" showsrc libpng1.6 2>/dev/null | sed -n 's/^Version: //p' | sort -rV); do
  [ -n "$upstream" ] && [ "${version%%-*}" != "$upstream" ] && continue
  if (cd "$work/src" && apt-get "${apt_options[@]}" -qq source "libpng1.6=$version" >/dev/null 2>&1); then
    fetched=1
    break
  fi
done
tree=$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name 'libpng1.6-*' | head -1)
if [ "$fetched" != 1 ] || [ ! -f "$tree/png.c" ]; then
  echo "fuzz-sources: no source of libpng1.6 ${upstream:-} could be fetched; the fuzz targets use the system's PNG library"
  exit 0
fi
mkdir -p "$(dirname "$dest")"
rm -rf "$dest"
mv "$tree" "$dest"
echo "fuzz-sources: libpng1.6 $version in $dest"
