#!/usr/bin/env bash
# Set-up, the viewer's build and the viewer: a window when a display is available, otherwise
# the bundled headless demo, whose snapshots are listed at the end. Only the viewer and what it
# needs (the library, the platform layers, the resource modules) are built; the test command
# builds the rest.
# Usage: scripts/viewer.sh [MODEL] [viewer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default navora-viewer
viewer=build/default/bin/navora-viewer
status=4
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  set +e
  "$viewer" "$@"
  status=$?
  set -e
fi
if [ "$status" -eq 4 ]; then
  out=build/default/viewer-demo
  echo "viewer: no display; running the headless demo (viewer/scripts/demo.txt)"
  "$viewer" --headless --script viewer/scripts/demo.txt --out "$out" "$@"
  echo "viewer: snapshots written:"
  ls -1 "$PWD/$out"/*.png
  exit 0
fi
exit "$status"
