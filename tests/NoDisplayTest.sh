#!/bin/sh
# Started with no display at all, the program must say so in one line and
# fail, instead of aborting inside Qt's platform plugin.
# Asking for the X11 platform explicitly still needs an X display.
program=$1
for platform in "" xcb; do
  if [ -n "$platform" ]; then
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" "$program" 2>&1)
  else
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
  fi
  status=$?
  printf 'QT_QPA_PLATFORM=%s: %s\n' "$platform" "$output"
  if [ "$status" -eq 0 ]; then
    echo "FAIL: exit status 0 without a display"
    exit 1
  fi
  if [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] || ! printf '%s' "$output" | grep -qi 'display'; then
    echo "FAIL: expected one line that names the missing display"
    exit 1
  fi
done
