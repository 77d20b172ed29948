#!/bin/sh
# Started where Qt cannot open a display, each program that opens a window
# must say why in one line and exit with status 1, instead of aborting inside
# Qt's platform plugin with several lines of its own.
# Usage: NoDisplayTest.sh PROGRAM...
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
failures=0

# expect PROGRAM PATTERN VAR=VALUE...: runs PROGRAM in a clean display
# environment plus the given variables; the one line must match PATTERN.
expect() {
  program=$1 pattern=$2
  shift 2
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR="$runtime" env "$@" "$program" 2>&1 </dev/null)
  status=$?
  name=$(basename "$program")
  printf '%s (%s): status %s: %s\n' "$name" "$*" "$status" "$output"
  if [ "$status" -ne 1 ]; then
    echo "FAIL: exit status $status, not 1"
    failures=$((failures + 1))
  elif [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] || ! printf '%s\n' "$output" | grep -qx "$name: $pattern"; then
    echo "FAIL: expected one line \"$name: $pattern\""
    failures=$((failures + 1))
  fi
}

for program in "$@"; do
  expect "$program" 'cannot open display: DISPLAY is not set'
  expect "$program" 'cannot open display: DISPLAY is not set' QT_QPA_PLATFORM=xcb
  # A stale display: nothing listens there.
  expect "$program" 'cannot open display :199' DISPLAY=:199
  # The session says Wayland, but no compositor answers: Qt goes on to X11.
  expect "$program" 'cannot open Wayland display anoteca-absent; cannot open display: DISPLAY is not set' \
    XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=anoteca-absent
  expect "$program" 'cannot open display :199' XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME DISPLAY=:199
  # With no runtime folder either, still one line.
  expect "$program" 'cannot open Wayland display wayland-0: XDG_RUNTIME_DIR is not set; cannot open display: DISPLAY is not set' \
    -u XDG_RUNTIME_DIR XDG_SESSION_TYPE=wayland
  expect "$program" 'cannot open Wayland display anoteca-absent' QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=anoteca-absent
  # A platform whose plugin is not installed; with a fallback list every
  # platform is tried and every reason given.
  expect "$program" 'cannot open a display: no Qt platform plugin "nosuch" is installed' QT_QPA_PLATFORM=nosuch
  expect "$program" 'cannot open a display: no Qt platform plugin "nosuch" is installed; cannot open display :199' \
    QT_QPA_PLATFORM='nosuch;xcb' DISPLAY=:199
done
[ "$failures" -eq 0 ]
