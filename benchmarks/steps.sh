#!/usr/bin/env bash
# The planner's calendars stepped through the years faster than a big file
# is placed, as a held key steps them (anoteca_planner_steps, one step every
# 30 ms): peak memory of 20 steps beside one, medians of RUNS fresh processes
# taking turns, for the 10,000-event calendar of marks.sh and for the same
# with a long description on each event (4.8 MB, too big to be kept parsed:
# every step reads and parses it anew).
# Goal: 20 steps within 1.3x the peak memory of one.
#   benchmarks/steps.sh [BUILD_DIR] [RUNS]      (defaults: build, 5)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-5}
source "$root/benchmarks/Medians.sh"
tool=$build/anoteca_planner_steps
[ -x "$tool" ] || { echo "steps.sh: $tool is missing" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
/usr/bin/python3 "$root/benchmarks/make_big_ics.py" "$out/big.ics" "$(date +%Y)"
/usr/bin/python3 - "$out/big.ics" "$out/padded.ics" <<'PY'
import sys
with open(sys.argv[1], newline="") as source, open(sys.argv[2], "w", newline="") as padded:
    for line in source:
        padded.write(line)
        if line.startswith("SUMMARY:"):
            padded.write("DESCRIPTION:" + "x" * 300 + "\r\n")
PY

status=0
echo "Planner, years stepped, medians of $runs alternating runs ($(date -u +%F), $(nproc) cores):"
for file in big padded; do
  for ((i = 1; i <= runs; i++)); do
    for steps in 1 20; do
      line=$(QT_QPA_PLATFORM=offscreen "$tool" "$out/$file.ics" "$steps")
      sed -n 's/.*peak_rss_kib=\([0-9]*\).*/\1/p' <<<"$line" >>"$out/$file.$steps.rss"
      sed -n 's/.* ms=\([0-9]*\).*/\1/p' <<<"$line" >>"$out/$file.$steps.ms"
      grep -q 'problem=none' <<<"$line" || { echo "steps.sh: $file.ics: $line" >&2; exit 1; }
    done
  done
  one=$(median <"$out/$file.1.rss")
  twenty=$(median <"$out/$file.20.rss")
  ratio=$(awk -v a="$twenty" -v b="$one" 'BEGIN { printf "%.2f", a / b }')
  verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.3) ? "met" : "MISSED" }')
  [ "$verdict" = met ] || status=1
  printf '  %-10s one step %6.1f MiB, %5d ms; 20 steps %6.1f MiB, %5d ms: %sx (goal <= 1.3x): %s\n' "$file.ics" \
    "$(awk -v k="$one" 'BEGIN { print k / 1024 }')" "$(median <"$out/$file.1.ms")" \
    "$(awk -v k="$twenty" 'BEGIN { print k / 1024 }')" "$(median <"$out/$file.20.ms")" "$ratio" "$verdict"
done
exit $status
