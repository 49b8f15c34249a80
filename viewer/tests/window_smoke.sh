#!/usr/bin/env bash
# Window mode under a virtual X server: it starts, draws, takes a click and keys, goes on after
# Escape and quits cleanly on Control+Q. Exit 77 (skipped) without xvfb-run or xdotool.
set -u
viewer="$1"
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing"; exit 77; }
log="$(mktemp)"
# The camera history the viewer keeps between runs goes to a folder of this run alone.
state="$(mktemp -d)"
trap 'rm -f "$log"; rm -rf "$state"' EXIT
export XDG_STATE_HOME="$state"
# shellcheck disable=SC2016
timeout 90 xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  timeout 60 "$1" --size 320x240 2>"$2" &
  pid=$!
  win=$(timeout 30 xdotool search --sync --onlyvisible --name "Navora viewer") || { kill $pid; exit 10; }
  win=${win%%$'"'"'\n'"'"'*}
  sleep 0.5   # settling of the server, not of the program under test
  xdotool mousemove --window "$win" 100 100 click 1
  xdotool mousemove --window "$win" 150 120
  xdotool key --window "$win" Right
  xdotool key --window "$win" Escape q
  sleep 0.5   # time for the events to arrive; the viewer must still be running after them
  kill -0 $pid || exit 11
  xdotool key --window "$win" ctrl+q
  wait $pid
' smoke "$viewer" "$log"
status=$?
cat "$log"
[ "$status" -eq 0 ] || { echo "FAIL: status $status"; exit 1; }
grep -q "first frame drawn" "$log" || { echo "FAIL: nothing drawn"; exit 1; }
grep -Eq " [1-9][0-9]* mouse events, [1-9][0-9]* key events" "$log" || { echo "FAIL: no input arrived"; exit 1; }
echo ok
