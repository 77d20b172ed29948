#!/usr/bin/env bash
# Marks as a whole process: anoteca-render writing the 2026 PNG with an
# iCalendar file of 10,000 events (benchmarks/make_big_ics.py: 1,000 series
# with exceptions and 9,000 single events) beside the plain render, alternating
# over RUNS runs each after one warm-up run of both; medians of wall time and
# of peak resident memory (GNU time). Beside them, the floor: libical alone
# (anoteca_ical_floor) parsing the file, and parsing it and stepping its
# repeat rules through the year, as whole processes of their own.
#   benchmarks/marks.sh [BUILD_DIR] [RUNS]      (defaults: build, 20)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-20}
source "$root/benchmarks/Medians.sh"

render=$build/anoteca-render
generator=$root/benchmarks/make_big_ics.py
if [ ! -x "$render" ] || [ ! -f "$generator" ]; then
  echo "Marks: anoteca-render or the calendar generator is missing; nothing to compare yet"
  exit 0
fi
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
/usr/bin/python3 "$generator" "$out/big.ics" 2026

# One run: wall milliseconds and peak resident KiB, on one line.
measured() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$out/rss" "$@" >/dev/null 2>&1
  awk -v a="$start" -v b="$EPOCHREALTIME" -v kib="$(cat "$out/rss")" 'BEGIN { printf "%.2f %d\n", (b - a) * 1000, kib }'
}
plain=("$render" --year 2026 --today none "$out/plain.png")
marked=("$render" --year 2026 --today none --marks "$out/big.ics" "$out/marked.png")

floor=$build/anoteca_ical_floor
parsed=("$floor" "$out/big.ics")
stepped=("$floor" "$out/big.ics" 2026)

measured "${plain[@]}" >/dev/null
measured "${marked[@]}" >/dev/null
for ((i = 1; i <= runs; i++)); do
  if ((i % 2)); then
    measured "${plain[@]}" >>"$out/plain.runs"
    measured "${marked[@]}" >>"$out/marked.runs"
  else
    measured "${marked[@]}" >>"$out/marked.runs"
    measured "${plain[@]}" >>"$out/plain.runs"
  fi
  if [ -x "$floor" ]; then
    measured "${parsed[@]}" >>"$out/parsed.runs"
    measured "${stepped[@]}" >>"$out/stepped.runs"
  fi
done
[ -s "$out/marked.png" ] || { echo "marks.sh: anoteca-render wrote no PNG with the marks" >&2; exit 1; }

ms_plain=$(cut -d' ' -f1 <"$out/plain.runs" | median)
ms_marked=$(cut -d' ' -f1 <"$out/marked.runs" | median)
kib_plain=$(cut -d' ' -f2 <"$out/plain.runs" | median)
kib_marked=$(cut -d' ' -f2 <"$out/marked.runs" | median)
ratio=$(awk -v a="$ms_marked" -v b="$ms_plain" 'BEGIN { printf "%.2f", a / b }')
extra=$(awk -v a="$kib_marked" -v b="$kib_plain" 'BEGIN { printf "%.1f", (a - b) / 1024 }')
echo "Marks, medians of $runs alternating runs ($(date -u +%F), $(nproc) cores):"
printf '  %-34s %7.1f ms %7.1f MiB\n' "anoteca-render PNG" "$ms_plain" "$(awk -v k="$kib_plain" 'BEGIN { print k / 1024 }')" \
  "  with 10,000 iCalendar events" "$ms_marked" "$(awk -v k="$kib_marked" 'BEGIN { print k / 1024 }')"
if [ -x "$floor" ]; then
  ms_parsed=$(cut -d' ' -f1 <"$out/parsed.runs" | median)
  ms_stepped=$(cut -d' ' -f1 <"$out/stepped.runs" | median)
  printf '  %-34s %7.1f ms %7.1f MiB\n' "libical alone: parsing the file" "$ms_parsed" \
    "$(awk -v k="$(cut -d' ' -f2 <"$out/parsed.runs" | median)" 'BEGIN { print k / 1024 }')" \
    "  and stepping its rules in 2026" "$ms_stepped" \
    "$(awk -v k="$(cut -d' ' -f2 <"$out/stepped.runs" | median)" 'BEGIN { print k / 1024 }')"
  echo "  floor, the plain render plus libical alone: $(awk -v a="$ms_plain" -v b="$ms_stepped" 'BEGIN { printf "%.2fx", (a + b) / a }') (parsing alone $(awk -v a="$ms_plain" -v b="$ms_parsed" 'BEGIN { printf "%.2fx", (a + b) / a }'))"
fi
status=0
if awk "BEGIN { exit !($ratio <= 2) }"; then echo "  time ratio ${ratio}x (goal <= 2x): met"
else echo "  time ratio ${ratio}x (goal <= 2x): MISSED"; status=1; fi
if awk "BEGIN { exit !($extra <= 30) }"; then echo "  peak memory +${extra} MiB (goal <= +30 MiB): met"
else echo "  peak memory +${extra} MiB (goal <= +30 MiB): MISSED"; status=1; fi
exit $status
