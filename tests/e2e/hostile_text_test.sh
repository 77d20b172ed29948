#!/usr/bin/env bash
# anoteca-planner with a calendar whose summaries look like markup, in a real
# X session (a private Xvfb with openbox, D-Bus and its accessibility bus):
# `<img src="/dev/zero">` once made every start read /dev/zero until memory
# ran out. Started with the file, and again with it remembered, the window
# stays up and shows the summaries as they are written: in the side panel's
# list, in the message bar that names an event it skipped, in the tooltip of
# the day and in the sheet's accessible name, all read from the
# accessibility tree (tests/e2e/atspi_tree.py).
#   tests/e2e/hostile_text_test.sh path/to/anoteca-planner
set -uo pipefail

program=$(realpath "${1:?usage: hostile_text_test.sh PROGRAM}")
render=$(dirname "$program")/anoteca-render
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [ -z "${ANOTECA_E2E_SESSION:-}" ]; then
  export ANOTECA_E2E_SESSION=1
  dbus-run-session -- "$here/with_xvfb.sh" "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2) | grep -v '^SpiRegistry'
  exit "${PIPESTATUS[0]}"
fi

# shellcheck source=tests/e2e/wait_for.sh
source "$here/wait_for.sh"

work=$(mktemp -d)
chmod 700 "$work"
wm=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/program.err" ] && tail -n 5 "$work/program.err" >&2
  exit 1
}

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

window_up() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" --name .); do
    xdotool getwindowname "$id" | grep -q 'Anoteca Planner$' && return 0
  done
  return 1
}
start() {
  # A reading of /dev/zero is cut short at a few gigabytes, not the machine's memory.
  (ulimit -v 4000000 && exec "$program" "$@") >>"$work/program.out" 2>>"$work/program.err" &
  program_pid=$!
  wait_for 20 window_up || fail "no planner window appeared"
}
alive() { kill -0 "$program_pid" 2>/dev/null; }

tree() { /usr/bin/python3 "$here/atspi_tree.py" "$program_pid"; }
lines_with() { local all; all=$(tree) && grep -F -- "$1" <<<"$all"; }
has_line() { lines_with "$1" >/dev/null; }
expect_line() {
  wait_for "${2:-10}" has_line "$1" || fail "the accessibility tree has no '$1':
$(tree | grep -v 'menu item\|popup menu\|separator')"
}
sheet_extents() { lines_with '      filler|' | grep -m1 '^      filler|.\+|' | cut -d'|' -f3 | tr ',' ' '; }

# ---- A calendar whose summaries look like markup, on today ---------------
image='<img src="/dev/zero">'
heading='<h1><font color=red>X</font></h1>'
today=$(date +%Y-%m-%d)
printf '%s\r\n' BEGIN:VCALENDAR VERSION:2.0 PRODID:-//Anoteca//e2e//EN \
  BEGIN:VEVENT UID:image@e2e DTSTAMP:20000101T000000Z "DTSTART;VALUE=DATE:${today//-/}" "SUMMARY:$image" END:VEVENT \
  BEGIN:VEVENT UID:heading@e2e DTSTAMP:20000101T000000Z "DTSTART;VALUE=DATE:${today//-/}" "SUMMARY:$heading" END:VEVENT \
  BEGIN:VEVENT "UID:$heading" DTSTAMP:20000101T000000Z "SUMMARY:$image" END:VEVENT \
  END:VCALENDAR >"$work/hostile.ics"
events="$image (hostile.ics) / $heading (hostile.ics)"
# The event with no start is skipped, and the message bar says so, quoting it.
skipped="label|$work/hostile.ics: event \"$image\" ($heading) skipped"

# Where today's cell is in the sheet, "x y w h": where a picture with only
# that day marked differs from the plain one.
"$render" --today none "$work/plain.png" || fail "anoteca-render failed"
printf '%s Dia\n' "$today" >"$work/one.txt"
"$render" --today none --marks "$work/one.txt" "$work/one.png" || fail "anoteca-render failed"
read -r dx dy dw dh < <(convert "$work/plain.png" "$work/one.png" -compose difference -composite -trim \
  -format '%X %Y %w %h' info: | tr -d '+')

# What the window shows of the day: the panel's list (today is selected at
# the start), and, pointed at, the day's tooltip and the sheet's name.
shows_the_summaries() {
  expect_line "list item|$image (hostile.ics)|" 15
  expect_line "list item|$heading (hostile.ics)|"
  expect_line "$skipped"
  wait_for 15 sheet_extents || fail "the sheet is not in the accessibility tree"
  read -r x0 y0 _ _ < <(sheet_extents)
  xdotool mousemove "$((x0 + dx + dw / 2))" "$((y0 + dy + dh / 2))"
  tooltip() { lines_with " / $events|" | grep -q '^  tool tip|'; }
  wait_for 10 tooltip || fail "no tooltip showing the summaries as written: $(tree | grep -i 'tool tip')"
  xdotool click 1
  sheet_named() { lines_with "$(date +%Y) / $events|" | grep -q '^      filler|'; }
  wait_for 5 sheet_named || fail "the sheet's name is not the day and its summaries: $(tree | grep 'filler|.')"
  # Still up a while after, and drawing.
  sleep 2
  alive && window_up || fail "the planner went away: $(tail -n 3 "$work/program.err")"
}

cd "$HOME"
start "$work/hostile.ics"
shows_the_summaries
wmctrl -c "Anoteca Planner"
timeout 10 tail --pid="$program_pid" -f /dev/null || fail "the planner did not end when its window was closed"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit status $status after closing"

# Remembered: the next start reads the same file.
start
shows_the_summaries
echo "PASS: with summaries $image and $heading the planner stays up, started with the file and with it" \
  "remembered, and its list, message bar, tooltip and accessible name show them as written"
