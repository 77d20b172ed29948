#!/bin/sh
# Started with no display at all, the program must say so in one line and
# fail, instead of aborting inside Qt's platform plugin.
program=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -eq 0 ]; then
  echo "FAIL: exit status 0 without a display"
  exit 1
fi
if [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] || ! printf '%s' "$output" | grep -qi 'display'; then
  echo "FAIL: expected one line that names the missing display"
  exit 1
fi
