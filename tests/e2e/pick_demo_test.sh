#!/usr/bin/env bash
# End to end: the pick demo on a virtual X display, clicked with xdotool at
# known points of its calendar; every event must come out on stdout at once.
# Usage: pick_demo_test.sh path/to/anoteca-pick
# Exit 77 (skipped) only when Xvfb or xdotool is missing.
set -uo pipefail

PICK=$(realpath "${1:?usage: pick_demo_test.sh path/to/anoteca-pick}")

# Run on a private display, whatever DISPLAY says (without one, only the
# command line is checked).
if [ -z "${ANOTECA_E2E_DISPLAY:-}" ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  export ANOTECA_E2E_DISPLAY=1
  exec "$(dirname "$0")/with_xvfb.sh" "$0" "$@"
fi

# shellcheck source=tests/e2e/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

WORK=$(mktemp -d)
PICK_PID=
cleanup() {
  [ -n "$PICK_PID" ] && kill "$PICK_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# ---- The command line needs no display ----------------------------------
for bad in "--columns 5" "--start-day friday" "--year abc" "--year" "--nonsense"; do
  # shellcheck disable=SC2086  # each case is several words on purpose
  env -u DISPLAY "$PICK" $bad >"$WORK/out" 2>"$WORK/err"
  status=$?
  [ "$status" -eq 2 ] || fail "'$bad' exited with $status, not 2"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "'$bad' wrote $(wc -l <"$WORK/err") error lines: $(cat "$WORK/err")"
  [ -s "$WORK/out" ] && fail "'$bad' wrote on stdout"
done
env -u DISPLAY "$PICK" --x 2>"$WORK/err"
[ "$(cat "$WORK/err")" = "anoteca-pick: unknown option '--x' (see --help)" ] || fail "unknown option said: $(cat "$WORK/err")"
"$PICK" --help >"$WORK/out" 2>&1 || fail "--help failed"
grep -q '^Usage: anoteca-pick' "$WORK/out" || fail "--help shows no usage"
env -u DISPLAY "$PICK" --version | grep -Eqx "anoteca-pick [0-9]+\.[0-9]+\.[0-9]+" || fail "--version said: $(env -u DISPLAY "$PICK" --version)"

# ---- Clicks on a real window --------------------------------------------
if [ -z "${ANOTECA_E2E_DISPLAY:-}" ]; then
  echo "SKIP: Xvfb or xdotool is not installed" >&2
  exit 77
fi
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# The window shows its first paint: the calendar's texts bring many colours
# where the unpainted window shows at most the two of the root's pattern.
painted() { [ "$(import -window "$WID" -format %k info: 2>/dev/null || echo 0)" -gt 8 ]; }

# Starts the demo with the given options, sets WID to its window and waits
# for its first paint.
start_demo() {
  [ -n "$PICK_PID" ] && kill "$PICK_PID" 2>/dev/null && wait "$PICK_PID" 2>/dev/null
  : >"$WORK/events"
  "$PICK" "$@" >"$WORK/events" 2>"$WORK/pick.err" &
  PICK_PID=$!
  WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^anoteca-pick$' | head -n1)
  [ -n "$WID" ] || { echo "FAIL: no window for anoteca-pick $*: $(cat "$WORK/pick.err")" >&2; exit 1; }
  wait_for 20 painted || { echo "FAIL: anoteca-pick $* never painted its window: $(cat "$WORK/pick.err")" >&2; exit 1; }
}

# Waits until the demo has printed $1 lines in all, then compares the lines
# after the first $2 with the rest of the arguments.
expect_events() {
  local total=$1 skip=$2
  shift 2
  wait_for 20 sh -c '[ "$(wc -l <"$1")" -ge "$2" ]' - "$WORK/events" "$total"
  local got want
  got=$(tail -n +"$((skip + 1))" "$WORK/events")
  want=$(printf '%s\n' "$@")
  [ "$got" = "$want" ] || fail "events differ
--- expected
$want
--- got
$got"
}

# mouse XDOTOOL-ARGS...: the pointer moved and pressed, the time kept for pause.
mouse() {
  xdotool "$@"
  last_press=${EPOCHREALTIME/[.,]/}
}
# Calendar point (x, y) is window point (x + 4, y + 4): the calendar is at (4, 4).
click() { mouse mousemove --window "$WID" $(($1 + 4)) $(($2 + 4)) click "${3:-1}"; }
# Until the last press is longer ago than a double-click interval (Qt's is
# 400 ms; the press itself came a little before the time kept), so the next
# press is a press of its own.
last_press=0
pause() {
  local left=$((last_press + 450000 - ${EPOCHREALTIME/[.,]/}))
  [ "$left" -gt 0 ] && sleep "$(printf '0.%06d' "$left")"
  return 0
}

start_demo --year 2001
read -r width height < <(xdotool getwindowgeometry --shell "$WID" | awk -F= '/WIDTH|HEIGHT/ {printf "%s ", $2}')
[ "$width" -eq 604 ] || fail "window is $width px wide, not 604 (596 + 2 x 4)"
[ "$height" -gt 344 ] || fail "window is $height px high: no room for the status line under the calendar"

click 30 30
expect_events 3 0 "OnMouseDown left 30 30 2001-01-01" "OnClick 2001-01-01" "OnMouseUp left 30 30 2001-01-01"
pause
mouse mousemove --window "$WID" 45 34 click --repeat 2 --delay 80 1
expect_events 9 3 "OnMouseDown left 41 30 2001-01-02" "OnClick 2001-01-02" "OnMouseUp left 41 30 2001-01-02" \
  "OnDblClick 2001-01-02" "OnMouseDown left 41 30 2001-01-02" "OnMouseUp left 41 30 2001-01-02"
pause
click 146 30 3
expect_events 11 9 "OnMouseDown right 146 30 2001-02-01" "OnMouseUp right 146 30 2001-02-01"
pause
click 595 335 2
expect_events 13 11 "OnMouseDown middle 595 335 2001-12-31" "OnMouseUp middle 595 335 2001-12-31"
pause
# Held down, dragged out of the window and released there: the calendar
# still gets the release, and there is no click.
mouse mousemove --window "$WID" 134 34 mousedown 1 mousemove --window "$WID" 704 404 mouseup 1
expect_events 15 13 "OnMouseDown left 130 30 2001-01-06" "OnMouseUp left 700 400 2001-01-06"

# Other columns: the calendar sizes itself at its first paint and the window follows.
start_demo --year 2001 --columns 6 --start-day monday
read -r width height < <(xdotool getwindowgeometry --shell "$WID" | awk -F= '/WIDTH|HEIGHT/ {printf "%s ", $2}')
[ "$width" -eq 904 ] || fail "six columns: window is $width px wide, not 904"
[ "$height" -gt 232 ] || fail "six columns: window is $height px high"
click 5 120
expect_events 3 0 "OnMouseDown left 5 120 2001-07-01" "OnClick 2001-07-01" "OnMouseUp left 5 120 2001-07-01"
pause
click 895 223
expect_events 6 3 "OnMouseDown left 895 223 2001-12-31" "OnClick 2001-12-31" "OnMouseUp left 895 223 2001-12-31"

# Marks read from a real iCalendar file: a click also names the day's marks.
printf '%s\r\n' BEGIN:VCALENDAR VERSION:2.0 PRODID:-//Anoteca//test//PT BEGIN:VEVENT UID:v@test DTSTAMP:20010101T000000Z \
  DTSTART\;VALUE=DATE:20010102 DTEND\;VALUE=DATE:20010104 SUMMARY:Viagem END:VEVENT END:VCALENDAR >"$WORK/trip.ics"
start_demo --year 2001 --marks "$WORK/trip.ics"
pause
click 41 30
expect_events 3 0 "OnMouseDown left 41 30 2001-01-02" "OnClick 2001-01-02 Viagem" "OnMouseUp left 41 30 2001-01-02"
pause
click 30 30
expect_events 6 3 "OnMouseDown left 30 30 2001-01-01" "OnClick 2001-01-01" "OnMouseUp left 30 30 2001-01-01"

# A press the date encoder refuses: 67436 is a leap year whose low 16 bits,
# 1900, are not, so its 29 February cannot be encoded. The error box must
# not take the release: OnClick and OnMouseUp still come, then the box.
start_demo --year 67436
click 246 82
expect_events 2 0 "OnClick 1899-12-30" "OnMouseUp left 246 82 1899-12-30"
two_windows() { [ "$(xdotool search --onlyvisible --name '^anoteca-pick$' | wc -l)" -ge 2 ]; }
wait_for 20 two_windows || fail "no error box for the refused press"

# (A session has its runtime folder; without one Qt warns about it first.)
mkdir -m 700 "$WORK/runtime"
# A Wayland session where no compositor answers: Qt goes on to X11, and the
# demo opens there without a word.
XDG_RUNTIME_DIR=$WORK/runtime XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway WAYLAND_DISPLAY=anoteca-absent \
  start_demo --year 2001
click 30 30
expect_events 3 0 "OnMouseDown left 30 30 2001-01-01" "OnClick 2001-01-01" "OnMouseUp left 30 30 2001-01-01"
[ -s "$WORK/pick.err" ] && fail "a Wayland session without a compositor said: $(cat "$WORK/pick.err")"

# A marks file that cannot be read: one line, status 1, no window.
kill "$PICK_PID" 2>/dev/null && wait "$PICK_PID" 2>/dev/null
PICK_PID=
# Its name is printed as the exporter prints it: escaped, so a name cannot
# drive the terminal, and the line ends with a full stop.
XDG_RUNTIME_DIR=$WORK/runtime "$PICK" --year 2001 --marks "$WORK/missing"$'\e'"[31m.ics" >"$WORK/out" 2>"$WORK/err"
status=$?
[ "$status" -eq 1 ] || fail "a missing marks file exited with $status, not 1"
[ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -qF 'missing\x1b[31m.ics' "$WORK/err" && grep -q '\.$' "$WORK/err" ||
  fail "a missing marks file said: $(cat -v "$WORK/err")"

[ "$failures" -eq 0 ] || exit 1
echo "pick demo: all events as expected"
