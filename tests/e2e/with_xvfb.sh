#!/usr/bin/env bash
# Runs a command on a private Xvfb server whose display number the server
# picks itself (-displayfd), so parallel runs never collide; stops it after.
# -noreset: the server would otherwise reset, refusing connections for a
# moment, each time its last client leaves.
#   tests/e2e/with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail

fifo_dir=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo_dir/display" 2>/dev/null &
server=$!
read -r -t 20 number <"$fifo_dir/display" || { echo "with_xvfb.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
unset XAUTHORITY WAYLAND_DISPLAY
# Ready when a client gets through, not merely when the number is out.
for ((try = 0; try < 200; try++)); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done
xdpyinfo >/dev/null 2>&1 || { echo "with_xvfb.sh: display $DISPLAY does not answer" >&2; exit 1; }
status=0
"$@" || status=$?
exit $status
