#!/bin/sh
# Qt reads its own options (-platform, -reverse, -style, ...) from a command
# line it is given. The programs give it none: an option naming a platform
# that does not exist must leave them running on the one the environment
# names, where Qt would abort at once. Each program runs for three seconds.
# Usage: QtOptionsTest.sh ANOTECA ANOTECA_PICK
anoteca=$1 pick=$2
failures=0

# still_running PROGRAM ARGUMENTS...: true when PROGRAM is still up after 3 s.
still_running() {
  QT_QPA_PLATFORM=offscreen timeout 3 "$@" >/dev/null 2>&1 </dev/null
  status=$?
  echo "$*: status $status"
  [ "$status" -eq 124 ]
}

still_running "$anoteca" -platform nosuch || { echo "FAIL: anoteca read -platform"; failures=$((failures + 1)); }
still_running "$anoteca" -style nosuch -reverse || { echo "FAIL: anoteca stopped"; failures=$((failures + 1)); }
# The pick demo reads only its own options and turns any other down.
output=$(QT_QPA_PLATFORM=offscreen timeout 3 "$pick" -platform nosuch 2>&1 </dev/null)
status=$?
echo "anoteca-pick -platform nosuch: status $status: $output"
if [ "$status" -ne 2 ] || ! printf '%s' "$output" | grep -q 'unknown option'; then
  echo "FAIL: anoteca-pick did not turn -platform down"
  failures=$((failures + 1))
fi
still_running "$pick" --year 2026 || { echo "FAIL: anoteca-pick stopped"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ]
