#!/usr/bin/env bash
# The example host's window form under a virtual X server: 40 frames with a drag pushed through
# SDL's event queue; it fails unless the drag moved the camera. Exit 77 (skipped) without
# xvfb-run.
set -u
command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 77; }
timeout 90 xvfb-run -a -s "-screen 0 800x600x24" "$1" --frames 40
