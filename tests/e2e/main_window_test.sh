#!/usr/bin/env bash
# The main window as a person meets it, on a private X server with a window
# manager: it opens with the caption "Anoteca <this year>", a 604 x 370
# client area and the export's picture of the year, follows a year typed into
# the year box with real key events, and ends with exit status 0 when the
# window manager closes it.
#   tests/e2e/main_window_test.sh path/to/anoteca
set -euo pipefail

program=$(realpath "$1")

# Run on a private display, whatever DISPLAY says.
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
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
}
trap cleanup EXIT
wait_for 10 xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

"$program" &
program_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Anoteca ' | head -n 1) ||
  fail "no Anoteca window appeared"
[ -n "$window" ] || fail "no Anoteca window appeared"

year=$(date +%Y)
caption=$(xdotool getwindowname "$window")
[ "$caption" = "Anoteca $year" ] || fail "caption is '$caption', expected 'Anoteca $year'"

geometry=$(xwininfo -id "$window")
width=$(sed -n 's/^ *Width: //p' <<<"$geometry")
height=$(sed -n 's/^ *Height: //p' <<<"$geometry")
[ "$width" = 604 ] && [ "$height" = 370 ] || fail "client area is ${width}x${height}, expected 604x370"

# The window manager's property carries the icon once the window is up.
has_icon() { xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)'; }
wait_for 5 has_icon || fail "the window has no 32 x 32 icon: $(xprop -id "$window" _NET_WM_ICON | head -c 200)"

# The calendar on the screen is the export's picture of the year, pixel for
# pixel: the window paints its first frame straight onto the screen, the
# export into an image.
shots=$(mktemp -d)
import -window "$window" -crop 596x336+4+4 +repage "$shots/window.png"
"$(dirname "$program")/anoteca-render" --year "$year" "$shots/export.png"
differing=$(compare -metric AE "$shots/window.png" "$shots/export.png" null: 2>&1) || true
rm -rf "$shots"
[ "$differing" = 0 ] || fail "the window's calendar differs from the export's in $differing pixels"

# Centred as a whole: the outer frame, title bar included, at
# (screen - frame) div 2, once the window manager has said how big its frame is.
read -r screen_width screen_height < <(xwininfo -root | sed -n 's/^ *Width: //p; s/^ *Height: //p' | paste -s -d ' ')
frame_is_centred() {
  local extents left right top bottom x y
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  x=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *//p')
  y=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left Y: *//p')
  frame_report="frame at $((x - left)),$((y - top)) size $((604 + left + right))x$((370 + top + bottom)) on ${screen_width}x${screen_height}"
  [ $((x - left)) -eq $(((screen_width - 604 - left - right) / 2)) ] &&
    [ $((y - top)) -eq $(((screen_height - 370 - top - bottom) / 2)) ]
}
frame_report="no frame extents"
wait_for 5 frame_is_centred || fail "window not centred: $frame_report"

# The year box has the focus with its text selected; typing replaces it.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
typed=1987
[ "$typed" != "$year" ] || typed=1988
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "$typed"
caption_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
wait_for 5 caption_is "Anoteca $typed" ||
  fail "caption is '$(xdotool getwindowname "$window")' after typing $typed"

# The window manager's close, as the title bar's close box sends it.
wmctrl -i -c "$window"
status=0
timeout 10 tail --pid="$program_pid" -f /dev/null || fail "the program did not end after the window was closed"
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit status $status after closing"
echo "PASS: caption 'Anoteca $year', client 604x370, calendar as exported, icon, frame centred, typed $typed followed, closed with status 0"
