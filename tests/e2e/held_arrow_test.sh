#!/usr/bin/env bash
# The year box's up arrow held past 9999 on a real window, as a person does
# it: type 9998, press the arrow with the mouse and hold it well past the
# last drawable year, release. The year stops where the first error box
# opened, at most one box shows, the box closes with Escape and the window
# then takes a typed year and an arrow click as before.
#   tests/e2e/held_arrow_test.sh path/to/anoteca
set -euo pipefail

program=$(realpath "$1")

if [ -z "${ANOTECA_E2E_DISPLAY:-}" ]; then
  export ANOTECA_E2E_DISPLAY=1
  exec "$(dirname "$0")/with_xvfb.sh" "$0" "$@"
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# shellcheck source=tests/e2e/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

unset QT_QPA_PLATFORM
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
program_pid=
shots=$(mktemp -d)
cleanup() {
  xdotool mouseup 1 2>/dev/null || true
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
  rm -rf "$shots"
}
trap cleanup EXIT
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

"$program" 2>"$shots/stderr" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Anoteca ' | head -n 1) ||
  fail "no Anoteca window appeared"

caption() { xdotool getwindowname "$window"; }
caption_is() { [ "$(caption)" = "$1" ]; }
# The error boxes: the program's other windows, titled "Anoteca" (xdotool's
# name search also finds the main window).
boxes() { xdotool search --onlyvisible --pid "$program_pid" --name '^Anoteca$' 2>/dev/null | grep -vx "$window" || true; }
box_count() { boxes | grep -c . || true; }
no_box() { [ "$(box_count)" -eq 0 ]; }

xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 9998
wait_for 5 caption_is "Anoteca 9998" || fail "caption is '$(caption)' after typing 9998"

# The year box lies at (36, 344), 49 x 22, in the client area; its up arrow
# is the upper half of its right end.
up_x=$((36 + 49 - 7))
up_y=$((344 + 6))
# 400 ms to the first step (9999), then one every 100 ms: held 1.6 s, the
# arrow would reach about 10011 without a stop.
xdotool mousemove --window "$window" "$up_x" "$up_y" mousedown 1
sleep 1.6
xdotool mouseup 1
some_box() { [ "$(box_count)" -ge 1 ]; }
wait_for 5 some_box || fail "no error box opened"
sleep 1
at_release=$(caption)
count=$(box_count)
[ "$count" -le 1 ] || fail "$count error boxes after the release (caption '$at_release')"
[ "$at_release" = "Anoteca 10000" ] || fail "the year did not stop at the first undrawable one: '$at_release'"
sleep 1
[ "$(caption)" = "$at_release" ] || fail "the year went on after the release: '$at_release', then '$(caption)'"
[ "$(box_count)" -le 1 ] || fail "$(box_count) error boxes a second after the release"

box=$(boxes | head -n 1)
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus --sync "$box"
xdotool key Escape
wait_for 5 no_box || fail "the error box did not close with Escape"
sleep 0.5
no_box || fail "another error box opened after the first closed"

# The window works: a typed year is followed and drawn as the export draws it,
# and a click on the arrow steps once.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 2026
wait_for 5 caption_is "Anoteca 2026" || fail "caption is '$(caption)' after typing 2026 once the box closed"
xdotool mousemove --window "$window" "$up_x" "$up_y" click 1
wait_for 5 caption_is "Anoteca 2027" || fail "caption is '$(caption)' after a click on the up arrow"
sleep 0.5
[ "$(caption)" = "Anoteca 2027" ] || fail "one click stepped on to '$(caption)'"
no_box || fail "an error box opened for a drawable year"
export_today=$(date +%F)
import -window "$window" -crop 596x336+4+4 +repage "$shots/window.png"
"$(dirname "$program")/anoteca-render" --year 2027 --today "$export_today" "$shots/export.png"
differing=$(compare -metric AE "$shots/window.png" "$shots/export.png" null: 2>&1) || true
[ "$differing" = 0 ] || fail "after the box the calendar differs from the export of 2027 in $differing pixels"

wmctrl -i -c "$window"
status=0
timeout 10 tail --pid="$program_pid" -f /dev/null || fail "the program did not end after the window was closed"
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit status $status after closing"
echo "PASS: held arrow stopped at 10000 with $count box, Escape closed it, 2026 typed, arrow stepped to 2027, closed with status 0"
