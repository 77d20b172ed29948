#!/bin/sh
# Qt reads its own options (-platform, -reverse, -style, ...) from a command
# line it is given. The programs give it none: an option naming a platform
# that does not exist must leave them running on the one the environment
# names, where Qt would abort at once. Each program is watched until it waits
# in its event loop on that platform, then ended.
# Usage: QtOptionsTest.sh ANOTECA ANOTECA_PICK
anoteca=$1 pick=$2
failures=0

# runs_offscreen PROGRAM ARGUMENTS...: true when PROGRAM, started with the
# environment naming the offscreen platform, has loaded that platform's
# plugin and waits in its event loop, still running; false when it ends first
# or is not there within 20 s.
runs_offscreen() {
  QT_QPA_PLATFORM=offscreen "$@" >/dev/null 2>&1 </dev/null &
  pid=$!
  tries=0
  until grep -q libqoffscreen "/proc/$pid/maps" 2>/dev/null && grep -q poll "/proc/$pid/wchan" 2>/dev/null; do
    state=$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)
    if [ -z "$state" ] || [ "$state" = Z ]; then  # ended, reaped or not
      wait "$pid"
      echo "$*: ended with status $?"
      return 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 400 ]; then
      kill "$pid"
      { wait "$pid"; } 2>/dev/null
      echo "$*: not waiting in its event loop on the offscreen platform after 20 s"
      return 1
    fi
    sleep 0.05
  done
  kill "$pid"
  { wait "$pid"; } 2>/dev/null
  echo "$*: running on the offscreen platform"
}

runs_offscreen "$anoteca" -platform nosuch || { echo "FAIL: anoteca read -platform"; failures=$((failures + 1)); }
runs_offscreen "$anoteca" -style nosuch -reverse || { echo "FAIL: anoteca stopped"; failures=$((failures + 1)); }
# The pick demo reads only its own options and turns any other down.
output=$(QT_QPA_PLATFORM=offscreen timeout 20 "$pick" -platform nosuch 2>&1 </dev/null)
status=$?
echo "anoteca-pick -platform nosuch: status $status: $output"
if [ "$status" -ne 2 ] || ! printf '%s' "$output" | grep -q 'unknown option'; then
  echo "FAIL: anoteca-pick did not turn -platform down"
  failures=$((failures + 1))
fi
runs_offscreen "$pick" --year 2026 || { echo "FAIL: anoteca-pick stopped"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ]
