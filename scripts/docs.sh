#!/usr/bin/env bash
# The reference pages of the exported boundary (include/navora/) and the host's guide
# (docs/host-guide.md as the main page), by doxygen, into build/docs/html/. Any warning fails.
# Usage: scripts/docs.sh
set -euo pipefail
cd "$(dirname "$0")/.."
command -v doxygen >/dev/null || { echo "doxygen is not installed (scripts/setup.sh installs it)"; exit 77; }
out=build/docs
mkdir -p "$out"
version=$(sed -n 's/^#define NAVORA_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\)$/\2/p' include/navora/NavoraVersion.h | paste -sd.)
status=0
doxygen - > "$out/doxygen.log" <<CONFIG || status=$?
PROJECT_NAME           = Navora
PROJECT_NUMBER         = $version
OUTPUT_DIRECTORY       = $out
INPUT                  = docs/host-guide.md include/navora
USE_MDFILE_AS_MAINPAGE = docs/host-guide.md
FILE_PATTERNS          = *.h *.md
STRIP_FROM_PATH        = include
STRIP_FROM_INC_PATH    = include
EXTRACT_ALL            = YES
EXTRACT_STATIC         = YES
JAVADOC_AUTOBRIEF      = YES
MACRO_EXPANSION        = YES
PREDEFINED             = NAVORA_API=
GENERATE_HTML          = YES
GENERATE_LATEX         = NO
HAVE_DOT               = NO
QUIET                  = YES
WARNINGS               = YES
WARN_IF_UNDOCUMENTED   = NO
WARN_AS_ERROR          = FAIL_ON_WARNINGS
WARN_LOGFILE           = $out/warnings.log
CONFIG
if [ "$status" != 0 ] || [ -s "$out/warnings.log" ]; then cat "$out/warnings.log"; exit 1; fi
echo "reference pages: $out/html/index.html"
