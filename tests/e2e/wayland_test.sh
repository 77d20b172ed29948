#!/usr/bin/env bash
# The main window in a Wayland session, on a private headless compositor
# (sway with no screen and no input devices): Qt's native Wayland platform
# opens it with the caption "Anoteca <this year>", the app id "anoteca", a
# client area fixed at 604 x 370 and the export's picture of the year; the
# year box has the keyboard with its text selected, so typed digits replace
# the year; and the compositor's close request ends the program with exit
# status 0.
#
# What Wayland does not allow: a client cannot place its own window, so the
# centring done under X is not checked here; sway centres floating windows
# itself.
#   tests/e2e/wayland_test.sh path/to/anoteca
set -uo pipefail

program=$(realpath "$1")
work=$(mktemp -d)
chmod 700 "$work"
compositor=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/program.err" ] && grep -v '^\[' "$work/program.err" | tail -n 5 >&2
  exit 1
}

# shellcheck source=tests/e2e/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"

# The window as sway sees it: "title|app_id|width|height|focused|x|y", its
# client area's place on the output last.
window() {
  swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == "anoteca":
        rect = node["window_rect"]
        print("{}|{}|{}|{}|{}|{}|{}".format(node["name"], node["app_id"], rect["width"], rect["height"],
                                            node["focused"], node["rect"]["x"] + rect["x"], node["rect"]["y"] + rect["y"]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

export XDG_RUNTIME_DIR=$work
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
printf 'output HEADLESS-1 resolution 1280x800\n' >"$work/sway.cfg"
# sway refuses to run as root; a user namespace of its own gives it an
# unprivileged id whatever the test runs as.
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  unshare --user sway --config "$work/sway.cfg" >"$work/sway.log" 2>&1 &
compositor=$!
wait_for 10 sh -c 'ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock' || { cat "$work/sway.log" >&2; fail "sway did not start"; }
export SWAYSOCK
SWAYSOCK=$(ls "$work"/sway-ipc.*.sock)
# sway names its socket wayland-N; give the program that one.
export WAYLAND_DISPLAY
WAYLAND_DISPLAY=$(basename "$(ls "$work"/wayland-? | head -n 1)")

year=$(date +%Y)
WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$program" 2>"$work/program.err" &
program_pid=$!
wait_for 15 sh -c "swaymsg -t get_tree | grep -q '\"app_id\": \"anoteca\"'" || fail "no Wayland window appeared"
wait_for 5 sh -c "grep -q 'set_max_size(604, 370)' '$work/program.err'" || fail "the window's size is not fixed"

seen=$(window)
[ "${seen%|*|*}" = "Anoteca $year|anoteca|604|370|True" ] || fail "the window is '$seen', not 'Anoteca $year|anoteca|604|370|True'"
grep -q 'xdg_toplevel@[0-9]*\.set_min_size(604, 370)' "$work/program.err" || fail "no minimum size of 604 x 370"
grep -q 'xdg_toplevel@[0-9]*\.set_max_size(604, 370)' "$work/program.err" || fail "no maximum size of 604 x 370"

# The calendar on the output is the export's picture of the year, pixel for
# pixel, as under X.
IFS='|' read -r _ _ _ _ _ x y <<<"$seen"
grim -g "$((x + 4)),$((y + 4)) 596x336" "$work/window.png" || fail "grim could not take the window's picture"
"$(dirname "$program")/anoteca-render" --year "$year" "$work/export.png" || fail "the export failed"
differing=$(compare -metric AE "$work/window.png" "$work/export.png" null: 2>&1)
[ "$differing" = 0 ] || fail "the window's calendar differs from the export's in $differing pixels"

# The year box has the keyboard and its text selected: digits replace it.
# The headless compositor has no keyboard until wtype brings its own, and
# gives the window that keyboard as wtype starts: wait a moment before the
# first digit, or it may be pressed before the window has the keyboard.
wtype -s 300 1999 || fail "wtype could not type"
wait_for 5 sh -c "swaymsg -t get_tree | grep -q '\"name\": \"Anoteca 1999\"'" || fail "typed digits did not reach the year box: $(window)"

# A loaded machine may take some seconds to end the program: up to 20.
swaymsg "[app_id=anoteca] kill" >/dev/null || fail "sway could not close the window"
for _ in $(seq 400); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$program_pid" 2>/dev/null && fail "the program is still running after its window was closed"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status, not 0"
echo "Wayland window ok"
