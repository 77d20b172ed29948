#!/usr/bin/env bash
# anoteca-planner's start-up, on a private Xvfb without a window manager, with
# startup.sh's probe (benchmarks/FirstFrame.cpp), medians of RUNS runs each
# taking turns after a warm-up run of each, a new empty settings folder for
# every run:
#   - its first frame with nothing open beside the main window's first frame
#     (goal: at most 1.1x);
#   - started with the 10,000-event calendar of marks.sh, the first frame on
#     the screen that shows the marks (the first calendar's tint, #ffee99),
#     beside the floor of what it has to do: anoteca-render's plain PNG plus
#     libical's own parse of that file (anoteca_ical_floor), both as whole
#     processes (goal: at most 1.1x their sum).
#   benchmarks/planner.sh [BUILD_DIR] [RUNS]      (defaults: build, 20)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-20}
source "$root/benchmarks/Medians.sh"

if [ -z "${ANOTECA_BENCH_DISPLAY:-}" ]; then
  export ANOTECA_BENCH_DISPLAY=1
  exec "$root/tests/e2e/with_xvfb.sh" "$0" "$build" "$runs"
fi
unset QT_QPA_PLATFORM

probe=$build/anoteca_first_frame
floor=$build/anoteca_ical_floor
for tool in "$probe" "$floor" "$build/anoteca" "$build/anoteca-planner" "$build/anoteca-render"; do
  [ -x "$tool" ] || { echo "planner.sh: $tool is missing" >&2; exit 2; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
year=$(date +%Y)
/usr/bin/python3 "$root/benchmarks/make_big_ics.py" "$out/big.ics" "$year"

# Each planner run starts as on a new account: nothing remembered.
planner() {
  rm -rf "$out/config"
  mkdir "$out/config"
  XDG_CONFIG_HOME=$out/config "$@"
}
# One whole process, wall milliseconds.
timed() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f\n", (b - a) * 1000 }'
}
frame() { sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p'; }
run() {
  case $1 in
    main) "$probe" "$build/anoteca" | frame ;;
    empty) planner "$probe" "$build/anoteca-planner" | frame ;;
    marked) planner "$probe" --until-colour ffee99 "$build/anoteca-planner" "$out/big.ics" | frame ;;
    render) QT_QPA_PLATFORM=offscreen timed "$build/anoteca-render" --year "$year" --today none "$out/plain.png" ;;
    parse) timed "$floor" "$out/big.ics" ;;
  esac
}

kinds=(main empty marked render parse)
for who in "${kinds[@]}"; do run "$who" >/dev/null; done
for ((i = 1; i <= runs; i++)); do
  # Each kind takes each place in the turn in its time.
  for ((k = 0; k < ${#kinds[@]}; k++)); do
    who=${kinds[$(((i + k) % ${#kinds[@]}))]}
    run "$who" >>"$out/$who"
  done
done
for who in "${kinds[@]}"; do
  [ "$(wc -l <"$out/$who")" -eq "$runs" ] || { echo "planner.sh: $who did not finish every run" >&2; exit 1; }
  declare "ms_$who=$(median <"$out/$who")"
done

start_ratio=$(awk -v a="$ms_empty" -v b="$ms_main" 'BEGIN { printf "%.2f", a / b }')
marks_ratio=$(awk -v a="$ms_marked" -v b="$ms_render" -v c="$ms_parse" 'BEGIN { printf "%.2f", a / (b + c) }')
echo "Planner, medians of $runs alternating runs ($(date -u +%F), $(nproc) cores):"
printf '  %-52s %7.1f ms\n' \
  "anoteca, first frame" "$ms_main" \
  "anoteca-planner, nothing open, first frame" "$ms_empty" \
  "anoteca-planner, 10,000 events, first marked frame" "$ms_marked" \
  "anoteca-render, plain PNG" "$ms_render" \
  "libical alone: parsing the file" "$ms_parse"
verdict() { if awk "BEGIN { exit !($1) }"; then echo met; else echo MISSED; fi; }
start_verdict=$(verdict "$start_ratio <= 1.1")
marks_verdict=$(verdict "$marks_ratio <= 1.1")
echo "  first frame against the main window's ${start_ratio}x (goal <= 1.1x): $start_verdict"
echo "  marked frame against plain render + libical's parse ${marks_ratio}x (goal <= 1.1x): $marks_verdict"
[ "$start_verdict" = met ] && [ "$marks_verdict" = met ]
