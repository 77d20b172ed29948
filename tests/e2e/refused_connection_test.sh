#!/usr/bin/env bash
# A display that answers the program's own look but refuses Qt's connection
# right after: each program that opens a window says so in the one line it
# uses for a missing display and exits with status 1, not with Qt's fatal
# message and an abort.
#   tests/e2e/refused_connection_test.sh PRELOAD PROGRAM...
set -uo pipefail

if [ -z "${ANOTECA_E2E_DISPLAY:-}" ]; then
  export ANOTECA_E2E_DISPLAY=1
  exec "$(dirname "$0")/with_xvfb.sh" "$0" "$@"
fi

preload=$1
shift
failures=0
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
for program in "$@"; do
  name=$(basename "$program")
  output=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" LD_PRELOAD="$preload" \
    timeout 20 "$program" 2>&1 </dev/null)
  status=$?
  echo "$name: status $status: $output"
  [ "$status" -eq 1 ] || { echo "FAIL: exit status $status, not 1"; failures=$((failures + 1)); }
  [ "$output" = "$name: cannot open display $DISPLAY" ] ||
    { echo "FAIL: expected the one line \"$name: cannot open display $DISPLAY\""; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ]
