#!/usr/bin/env bash
# Start-up of Anoteca beside a bare Qt program that shows one window with one
# label (benchmarks/BareWindow.cpp --label), on a private Xvfb without a
# window manager: launch to first frame drawn (X DAMAGE, see
# benchmarks/FirstFrame.cpp) and peak RSS, the programs taking turns over RUNS
# runs each after one warm-up run of each; medians. Any Qt program that draws
# a text pays for the font database and a first font, so the label is the
# honest floor the goals are judged against; the same window with no text is
# printed for reference only.
#   benchmarks/startup.sh [BUILD_DIR] [RUNS]      (defaults: build, 20)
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
[ -x "$probe" ] || { echo "startup.sh: $probe is missing (needs libxdamage-dev)" >&2; exit 2; }
ours=$build/anoteca
bare=$build/anoteca_bare_window
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

run() {
  case $1 in
    ours) "$probe" "$ours" ;;
    bare) "$probe" "$bare" ;;
    label) "$probe" "$bare" --label ;;
  esac
}
for who in bare ours label; do run "$who" >/dev/null; done
for ((i = 1; i <= runs; i++)); do
  case $((i % 3)) in
    0) order=(bare ours label) ;;
    1) order=(ours label bare) ;;
    2) order=(label bare ours) ;;
  esac
  for who in "${order[@]}"; do run "$who" >>"$results/$who"; done
done

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$results/$2" | median; }
frame_ours=$(field first_frame_ms ours)
frame_bare=$(field first_frame_ms bare)
rss_ours=$(field peak_rss_kib ours)
rss_bare=$(field peak_rss_kib bare)
frame_label=$(field first_frame_ms label)
rss_label=$(field peak_rss_kib label)
ratio=$(awk -v a="$frame_ours" -v b="$frame_label" 'BEGIN { printf "%.2f", a / b }')
extra=$(awk -v a="$rss_ours" -v b="$rss_label" 'BEGIN { printf "%.1f", (a - b) / 1024 }')

echo "Start-up, medians of $runs alternating runs ($(date -u +%F), $(nproc) cores):"
printf '  %-22s first frame %7.1f ms   peak RSS %6.1f MiB\n' "anoteca" "$frame_ours" "$(awk -v k="$rss_ours" 'BEGIN { print k / 1024 }')"
printf '  %-22s first frame %7.1f ms   peak RSS %6.1f MiB\n' "bare window + label" "$frame_label" "$(awk -v k="$rss_label" 'BEGIN { print k / 1024 }')"
printf '  %-22s first frame %7.1f ms   peak RSS %6.1f MiB   (reference)\n' "bare window, no text" "$frame_bare" "$(awk -v k="$rss_bare" 'BEGIN { print k / 1024 }')"
met=0
verdict() { if awk "BEGIN { exit !($1) }"; then echo met; else met=1; echo MISSED; fi; }
echo "  first frame against the window with a label ${ratio}x (goal <= 1.15x): $(verdict "$ratio <= 1.15")"
echo "  extra peak RSS against it ${extra} MiB (goal <= 2.5 MiB): $(verdict "$extra <= 2.5")"
echo "  against the window with no text (reference): $(awk -v a="$frame_ours" -v b="$frame_bare" 'BEGIN { printf "%.2f", a / b }')x," \
  "$(awk -v a="$rss_ours" -v b="$rss_bare" 'BEGIN { printf "%+.1f", (a - b) / 1024 }') MiB"
exit $met
