#!/usr/bin/env bash
# anoteca-planner as a person and a screen reader meet it, in a real session:
# under X (a private Xvfb with openbox) or Wayland (a private headless sway),
# with a private D-Bus session and its accessibility bus, HOME and
# XDG_CONFIG_HOME. Everything said of a day is read from the accessibility
# tree (AT-SPI, tests/e2e/atspi_tree.py), as a screen reader reads it.
#   - Started with an iCalendar file and a date list, its caption is
#     "<year> — Anoteca Planner" and the day both mark has the first
#     calendar's colour on the screen, as in anoteca-render's picture.
#   - Ctrl+E opens the export dialog while the year box has the focus.
#   - Pointed at (X) the day shows a tooltip with its date and both events,
#     each with its calendar; clicked (X) or reached with the keys (Wayland,
#     where a compositor with no input devices gives no pointer), the sheet's
#     accessible name and the side panel's list name the same events.
#   - Ctrl+P opens the print dialog; with the output file's name typed in,
#     Return prints, and the PDF's text is anoteca-render's PDF's text for the
#     same paper.
#   - A file rewritten on disk is read again: the panel, the sheet's name and
#     the colour of a newly marked day follow.
#   - The file deleted is named in the window's message bar, the window stays
#     up and the other calendar's events stay.
#   - Closed by the window manager or compositor it ends with status 0 and,
#     started again with no arguments, has the same calendars open.
#
#   tests/e2e/planner_test.sh x11|wayland path/to/anoteca-planner
# The sheet's geometry comes from anoteca-render: a day's cell is where a
# picture with only that day marked differs from the plain one.
set -uo pipefail

session=${1:?usage: planner_test.sh x11|wayland PROGRAM}
program=$(realpath "${2:?usage: planner_test.sh x11|wayland PROGRAM}")
render=$(dirname "$program")/anoteca-render
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# A D-Bus session of its own (the accessibility bus is started on it), and
# for X a private server.
if [ -z "${ANOTECA_E2E_SESSION:-}" ]; then
  export ANOTECA_E2E_SESSION=1
  inside=("$0" "$@")
  [ "$session" = x11 ] && inside=("$here/with_xvfb.sh" "${inside[@]}")
  # The bus daemons' notices are no part of the test's output.
  dbus-run-session -- "${inside[@]}" 2> >(grep -v '^dbus-daemon' >&2) | grep -v '^SpiRegistry'
  exit "${PIPESTATUS[0]}"
fi

# shellcheck source=tests/e2e/wait_for.sh
source "$here/wait_for.sh"

work=$(mktemp -d)
chmod 700 "$work"
helper=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$helper" ] && kill "$helper" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($session): $*" >&2
  [ -s "$work/program.err" ] && tail -n 5 "$work/program.err" >&2
  exit 1
}

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
# Qt's dialogs in English, as the steps below name their parts; the sheet's
# names Portuguese, chosen apart, as anoteca-render draws them by default.
export LANGUAGE=en
mkdir -p "$XDG_CONFIG_HOME/anoteca"
printf '[view]\nlanguage=pt_PT\n' >"$XDG_CONFIG_HOME/anoteca/anoteca-planner.conf"
# Qt speaks to the accessibility bus only when asked; a desktop asks through
# its settings, a test through this.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM

# ---- The session: a window manager or a compositor, and how to drive it ----
if [ "$session" = x11 ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  helper=$!
  wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
  platform=xcb
  # The top-left of the client area on the screen; AT-SPI's extents are
  # screen coordinates under X already.
  client_origin() { echo "0 0"; }
  grab() { import -window root -crop "$3x$4+$1+$2" +repage "$5"; }
  pointer=yes
  keys() { xdotool key --clearmodifiers "$@"; }
  # The names of the program's mapped windows, one a line.
  windows() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$program_pid" --name .); do xdotool getwindowname "$id"; done
  }
  window_up() { windows | grep -q 'Anoteca Planner$'; }
  print_dialog_up() { windows | grep -q '^Print'; }
  close_window() { wmctrl -c "Anoteca Planner"; }
else
  printf 'output HEADLESS-1 resolution 1280x1024\n' >"$work/sway.cfg"
  # sway refuses to run as root; a user namespace gives it an unprivileged id.
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    unshare --user sway --config "$work/sway.cfg" >"$work/sway.log" 2>&1 &
  helper=$!
  wait_for 10 sh -c 'ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock' || { cat "$work/sway.log" >&2; fail "sway did not start"; }
  SWAYSOCK=$(ls "$work"/sway-ipc.*.sock)
  WAYLAND_DISPLAY=$(basename "$(ls "$work"/wayland-? | head -n 1)")
  export SWAYSOCK WAYLAND_DISPLAY
  unset DISPLAY
  platform=wayland
  # A compositor with no input devices gives its clients no pointer; the
  # keyboard, which wtype brings, is the way to the day.
  pointer=no
  # "name|x|y" of each of the program's windows, their client areas' place on the output.
  windows() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == "anoteca-planner":
        rect = node["window_rect"]
        print("{}|{}|{}".format(node["name"], node["rect"]["x"] + rect["x"], node["rect"]["y"] + rect["y"]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
  }
  # A Wayland client does not know where its window is: Qt's extents are in
  # the window, and sway says where the window is.
  client_origin() { windows | grep '^[^|]*Anoteca Planner|' | head -n 1 | cut -d'|' -f2- | tr '|' ' '; }
  grab() { grim -g "$1,$2 $3x$4" "$5"; }
  # wtype brings a keyboard of its own, which the window gets as wtype
  # starts: the first key waits a moment for it.
  keys() {
    local key args=(-s 300)
    for key in "$@"; do
      case $key in
        ctrl+*) args+=(-M ctrl -k "${key#ctrl+}" -m ctrl -s 30) ;;
        *) args+=(-k "$key" -s 30) ;;
      esac
    done
    wtype "${args[@]}"
  }
  window_up() { windows | grep -q 'Anoteca Planner|'; }
  print_dialog_up() { windows | grep -q '^Print'; }
  close_window() { swaymsg '[app_id=anoteca-planner title="Anoteca Planner$"] kill' >/dev/null; }
fi

start() {
  QT_QPA_PLATFORM=$platform "$program" "$@" >>"$work/program.out" 2>>"$work/program.err" &
  program_pid=$!
  wait_for 20 window_up || fail "no planner window appeared"
}

# ---- What a screen reader sees -------------------------------------------
tree() { /usr/bin/python3 "$here/atspi_tree.py" "$program_pid"; }
# Each check reads the whole tree first: a reader that stops early would
# break the pipe under the script.
lines_with() { local all; all=$(tree) && grep -F -- "$1" <<<"$all"; }
# The year sheet: the one object of its kind with a name, the focused day's
# text; "x y w h" on the screen.
sheet_extents() {
  local origin
  origin=$(client_origin) || return 1
  lines_with '      filler|' | grep -m1 '^      filler|.\+|' | cut -d'|' -f3 | tr ',' ' ' |
    { read -r x y w h; read -r ox oy <<<"$origin"; echo "$((x + ox)) $((y + oy)) $w $h"; }
}
has_line() { lines_with "$1" >/dev/null; }
expect_line() {
  wait_for "${2:-10}" has_line "$1" || fail "the accessibility tree has no '$1':
$(tree | grep -v 'menu item\|popup menu\|separator')"
}

# ---- The calendars -------------------------------------------------------
year=$(date +%Y)
cal=$work/calendars
mkdir "$cal"
printf '%s\r\n' BEGIN:VCALENDAR VERSION:2.0 PRODID:-//Anoteca//e2e//PT BEGIN:VEVENT UID:trip@e2e DTSTAMP:20000101T000000Z \
  "DTSTART;VALUE=DATE:${year}0804" "DTEND;VALUE=DATE:${year}0807" SUMMARY:Viagem END:VEVENT END:VCALENDAR >"$cal/viagem.ics"
printf '%s-08-04 Relatório\n' "$year" >"$cal/prazos.txt"
date_of_day="4 de agosto de $year"

# Where a day's cell is in the sheet, "x y w h", from the export's pictures.
"$render" --year "$year" --today none "$work/plain.png" || fail "anoteca-render failed"
cell_of() {
  printf '%s Dia\n' "$1" >"$work/one.txt"
  "$render" --year "$year" --today none --marks "$work/one.txt" "$work/one.png" || fail "anoteca-render failed"
  convert "$work/plain.png" "$work/one.png" -compose difference -composite -trim -format '%X %Y %w %h' info: |
    tr -d '+'
}
read -r dx dy dw dh < <(cell_of "$year-08-04")
read -r sx sy sw sh < <(cell_of "$year-09-10")
# The colour of a pixel of a picture, "#rrggbb".
colour_at() { convert "$1" -format "#%[hex:p{$2,$3}]" info: | tr 'A-F' 'a-f' | cut -c1-7; }
# The same pixel of the sheet on the screen.
screen_colour_at() {
  grab "$((x0 + $1))" "$((y0 + $2))" 1 1 "$work/pixel.png" && colour_at "$work/pixel.png" 0 0
}

# ---- Start with the files; go to the day -------------------------------
cd "$HOME"
start "$cal/viagem.ics" "$cal/prazos.txt"
wait_for 15 sheet_extents || fail "the sheet is not in the accessibility tree: $(tree | head -n 20)"
read -r x0 y0 width height < <(sheet_extents)
windows | grep -q "^$year — Anoteca Planner\(|\|$\)" || fail "the caption is not '$year — Anoteca Planner': $(windows)"
[ "$width $height" = "596 336" ] || fail "the sheet is ${width}x${height}, not the export's 596x336"

# ---- The window's shortcuts wherever the focus is ------------------------
# The year box has the focus at start, and its line editing would take
# Ctrl+E (the end of the line under X) from File > Export as PDF.
export_dialog_up() { windows | grep -q '^Export\( — Anoteca Planner\)\?\(|\|$\)'; }
export_dialog_gone() { ! export_dialog_up; }
keys ctrl+e
wait_for 10 export_dialog_up || fail "Ctrl+E with the year box focused opened no export dialog: $(windows)"
keys Escape
wait_for 10 export_dialog_gone || fail "Escape left the export dialog open"

events="Viagem (viagem.ics) / Relatório (prazos.txt)"
# A tooltip is a window of its own, a child of the application.
tooltip_names_both() { lines_with "$date_of_day / $events|" | grep -q '^  tool tip|'; }
# Goes to the day as a person would: points at it, sees its tooltip and
# clicks it; or, with no pointer, tabs to the sheet (whose focus day starts
# on 1 January) and moves seven months and three days on.
visit_day() {
  if [ "$pointer" = yes ]; then
    xdotool mousemove "$((x0 + dx + dw / 2))" "$((y0 + dy + dh / 2))"
    wait_for 10 tooltip_names_both || fail "no tooltip naming the day and its events: $(tree | grep -i 'tool tip')"
    xdotool click 1
  else
    keys Tab Next Next Next Next Next Next Next Right Right Right
  fi
}
visit_day
expect_line ", $date_of_day / $events|" 5
# (wtype's keyboard leaves with wtype, and the window's focus with it.)
[ "$pointer" = no ] || lines_with ", $date_of_day / $events|" | grep -q 'focused' ||
  fail "the sheet did not take the focus: $(tree | grep -F "$date_of_day")"
expect_line "list item|Viagem (viagem.ics)|"
expect_line "list item|Relatório (prazos.txt)|"
# The day is marked on the screen in the first calendar's colour, as exported.
"$render" --year "$year" --today none --marks "$cal/viagem.ics" --marks "$cal/prazos.txt" "$work/marked.png"
want=$(colour_at "$work/marked.png" "$((dx + 1))" "$((dy + 1))")
[ "$(screen_colour_at "$((dx + 1))" "$((dy + 1))")" = "$want" ] ||
  fail "the day's cell is $(screen_colour_at "$((dx + 1))" "$((dy + 1))") on the screen, $want in the export"

# ---- Print through the dialog into a PDF file ----------------------------
# With no printer installed the dialog offers "Print to File (PDF)"; the
# file's name is typed into its field, as a screen reader's user would.
keys ctrl+p
wait_for 10 print_dialog_up || fail "Ctrl+P opened no print dialog"
pdf="$work/Calendário $year.pdf"
name_pdf() { /usr/bin/python3 "$here/atspi_tree.py" "$program_pid" --set-text "Output file:" "$pdf"; }
wait_for 10 name_pdf || fail "the print dialog has no output file field: $(tree | grep -A20 '^  dialog')"
keys Return
printed() { ! print_dialog_up && [ -s "$pdf" ] && pdftotext "$pdf" - >/dev/null; }
wait_for 15 printed || fail "the dialog printed nothing into $pdf: $(tree | grep -A30 '^  dialog\|^  alert')"
case $(pdfinfo "$pdf" | sed -n 's/^Page size:.*(\(.*\))$/\1/p') in
  A4) paper=a4 ;;
  letter) paper=letter ;;
  *) fail "the printed page is neither A4 nor Letter: $(pdfinfo "$pdf" | grep 'Page size')" ;;
esac
"$render" --year "$year" --paper "$paper" --marks "$cal/viagem.ics" --marks "$cal/prazos.txt" "$work/rendered.pdf" ||
  fail "anoteca-render wrote no PDF"
[ "$(pdfinfo "$pdf" | grep -c '^Pages:')" = 1 ] || fail "pdfinfo cannot read the printed file"
diff <(pdftotext -layout "$pdf" -) <(pdftotext -layout "$work/rendered.pdf" -) >"$work/pdf.diff" ||
  fail "the printed text differs from anoteca-render's: $(head -n 20 "$work/pdf.diff")"
pdftotext "$pdf" - | grep -q 'Relatório' || fail "the printed pages do not list the events"

# ---- The file changes on disk: the window follows ------------------------
printf '%s-08-04 Reunião\n%s-09-10 Entrega\n' "$year" "$year" >"$cal/prazos.txt"
expect_line "list item|Reunião (prazos.txt)|"
expect_line ", $date_of_day / Viagem (viagem.ics) / Reunião (prazos.txt)|" 5
"$render" --year "$year" --today none --marks "$cal/viagem.ics" --marks "$cal/prazos.txt" "$work/changed.png"
want=$(colour_at "$work/changed.png" "$((sx + 1))" "$((sy + 1))")
[ "$want" != "$(colour_at "$work/marked.png" "$((sx + 1))" "$((sy + 1))")" ] || fail "the export does not mark the new day"
new_day_marked() { [ "$(screen_colour_at "$((sx + 1))" "$((sy + 1))")" = "$want" ]; }
wait_for 5 new_day_marked || fail "the new day is $(screen_colour_at "$((sx + 1))" "$((sy + 1))") on the screen, not $want"

# ---- Deleted: named in the message bar, the window and the rest stay -----
rm "$cal/prazos.txt"
expect_line "label|$cal/prazos.txt"
lines_with "label|$cal/prazos.txt" | grep -q 'showing' || fail "the message about the file is not shown"
kill -0 "$program_pid" 2>/dev/null && window_up || fail "the window went away with the file"
expect_line "list item|Viagem (viagem.ics)|"
has_line "Reunião" && fail "the deleted file's events are still shown"

# ---- Closed and started again: the same calendars ------------------------
printf '%s-08-04 Relatório\n' "$year" >"$cal/prazos.txt"
expect_line "list item|Relatório (prazos.txt)|"
close_window
timeout 10 tail --pid="$program_pid" -f /dev/null || fail "the planner did not end when its window was closed"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "exit status $status after closing"
[ -s "$XDG_CONFIG_HOME/anoteca/anoteca-planner.conf" ] || fail "nothing remembered in $XDG_CONFIG_HOME"

start
wait_for 15 sheet_extents || fail "the sheet is not in the accessibility tree after the restart"
read -r x0 y0 width height < <(sheet_extents)
visit_day
expect_line ", $date_of_day / $events|" 5
has_line "label|$cal" && fail "a message after the restart: $(tree | grep -F "label|$cal")"
echo "PASS ($session): $([ "$pointer" = yes ] && echo "tooltip, ")panel and screen reader name the day's events; printed as anoteca-render;" \
  "followed a change; reported a deleted file with the window up; same calendars after a restart"
