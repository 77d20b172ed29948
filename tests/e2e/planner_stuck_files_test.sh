#!/usr/bin/env bash
# anoteca-planner with calendar files that block while being read, in a
# real window on a private X server with a window manager:
#   - two named pipes with no writer and a pipe that gives a line a second,
#     with a plain file beside them: the window comes up, answers the keys
#     (the year stepped in the year box changes its caption) and paints
#     (its picture changes with the year) while those readings wait;
#   - Ctrl+Q ends the process at once, with status 0, though readings are
#     still blocked;
#   - started again with no arguments, the pipes it remembers are not read
#     (a writer finds no reader) until the user asks, and Ctrl+Q ends it at
#     once again.
#   tests/e2e/planner_stuck_files_test.sh path/to/anoteca-planner
set -euo pipefail

program=$(realpath "$1")
if [ -z "${ANOTECA_E2E_DISPLAY:-}" ]; then
  export ANOTECA_E2E_DISPLAY=1
  exec "$(dirname "$0")/with_xvfb.sh" "$0" "$@"
fi

# shellcheck source=tests/e2e/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

work=$(mktemp -d)
chmod 700 "$work"
wm= program_pid= dripper=
cleanup() {
  for pid in $program_pid $dripper $wm; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/program.err" ] && tail -n 5 "$work/program.err" >&2
  exit 1
}

unset QT_QPA_PLATFORM
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

year=$(date +%Y)
mkfifo "$work/a.ics" "$work/b.ics" "$work/slow.txt"
printf '%s-03-03 Legível\n' "$year" >"$work/ok.txt"
# One line a second into the slow pipe, once a reader opens it.
/usr/bin/python3 -c '
import sys, time
for day in range(1, 29):
    print(f"{sys.argv[1]}-05-{day:02d} Devagar", flush=True)
    time.sleep(1)
' "$year" >"$work/slow.txt" 2>/dev/null &
dripper=$!

start() {
  "$program" "$@" >>"$work/program.out" 2>>"$work/program.err" &
  program_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" --name 'Anoteca Planner$' | head -n 1) ||
    fail "no planner window appeared"
  [ -n "$window" ] || fail "no planner window appeared"
}
caption_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
picture() { import -window "$window" "$1"; }
# Ctrl+Q, and the process gone within a few seconds with status 0.
quits_at_once() {
  xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+q
  timeout 5 tail --pid="$program_pid" -f /dev/null || fail "still running 5 s after Ctrl+Q ($1)"
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "exit status $status after Ctrl+Q ($1)"
}

# ---- Asked for on the command line: read, and the window goes on ----------
start "$work/a.ics" "$work/b.ics" "$work/slow.txt" "$work/ok.txt"
wait_for 5 caption_is "$year — Anoteca Planner" || fail "caption '$(xdotool getwindowname "$window")'"
sleep 1  # the readings are under way, three of them blocked
picture "$work/before.png"
[ "$(convert "$work/before.png" -format '%k' info:)" -gt 8 ] || fail "the window shows no picture"
# Alt+Y is the year box's shortcut; Up steps the year.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+y Up
wait_for 5 caption_is "$((year + 1)) — Anoteca Planner" ||
  fail "the year did not follow the key: caption '$(xdotool getwindowname "$window")'"
changed() {
  picture "$work/after.png" &&
    [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)" != 0 ]
}
wait_for 5 changed || fail "the window was not painted again for the new year"
kill -0 "$dripper" 2>/dev/null || fail "the slow pipe's writer stopped before the end"
quits_at_once "readings blocked on two pipes and a slow one"

# ---- Remembered: pipes are not read at start -------------------------------
start
wait_for 5 caption_is "$year — Anoteca Planner" || fail "caption '$(xdotool getwindowname "$window")' after the restart"
sleep 1
status=0
timeout 2 sh -c 'echo x >"$1"' sh "$work/a.ics" || status=$?
[ "$status" -eq 124 ] || fail "a remembered pipe was opened for reading at start (writer status $status)"
quits_at_once "after the restart"
echo "PASS: painted and answered beside two blocked pipes and a slow one; Ctrl+Q ended it at once, status 0;" \
  "remembered pipes not read at start"
