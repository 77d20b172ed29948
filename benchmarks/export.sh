#!/usr/bin/env bash
# Export as a whole process: anoteca-render writing one PNG of the main
# window's calendar beside a bare offscreen Qt program writing a blank PNG of
# the same size (benchmarks/BlankPng.cpp), alternating over RUNS runs each after
# one warm-up run of both; medians of wall time. Then the largest PNG an export
# accepts, its peak resident memory beside the bytes of its image.
#   benchmarks/export.sh [BUILD_DIR] [RUNS]      (defaults: build, 20)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-20}
source "$root/benchmarks/Medians.sh"

render=$build/anoteca-render
blank=$build/anoteca_blank_png
if [ ! -x "$render" ]; then
  echo "Export: $render is not built; nothing to compare yet"
  exit 0
fi
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Wall time of one run in milliseconds.
timed() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f\n", (b - a) * 1000 }'
}

timed "$blank" "$out/blank.png" >/dev/null
timed "$render" "$out/sheet.png" >/dev/null
for ((i = 1; i <= runs; i++)); do
  if ((i % 2)); then
    timed "$blank" "$out/blank.png" >>"$out/blank.ms"
    timed "$render" "$out/sheet.png" >>"$out/render.ms"
  else
    timed "$render" "$out/sheet.png" >>"$out/render.ms"
    timed "$blank" "$out/blank.png" >>"$out/blank.ms"
  fi
done
[ -s "$out/sheet.png" ] || { echo "export.sh: anoteca-render wrote no PNG" >&2; exit 1; }

ms_render=$(median <"$out/render.ms")
ms_blank=$(median <"$out/blank.ms")
ratio=$(awk -v a="$ms_render" -v b="$ms_blank" 'BEGIN { printf "%.2f", a / b }')
echo "Export, medians of $runs alternating runs ($(date -u +%F), $(nproc) cores):"
printf '  %-22s %7.1f ms\n' "anoteca-render PNG" "$ms_render" "blank PNG (bare Qt)" "$ms_blank"
status=0
if awk "BEGIN { exit !($ratio <= 1.3) }"; then
  echo "  ratio ${ratio}x (goal <= 1.3x): met"
else
  echo "  ratio ${ratio}x (goal <= 1.3x): MISSED"
  status=1
fi

# The largest exports: peak RSS (GNU time's %M, KiB) over three runs, against
# the image's own bytes (4 a pixel; width and height from the PNG's header).
# The paper look draws the year above the sheet in the same image.
peak_against_image() {
  local name=$1
  shift
  rm -f "$out/rss.kib"
  for ((i = 1; i <= 3; i++)); do
    /usr/bin/time -f '%M' -o "$out/rss.$i" "$render" "$@" "$out/largest.png" >/dev/null 2>&1
    cat "$out/rss.$i" >>"$out/rss.kib"
  done
  local width height rss_kib image_mib rss_mib memory
  read -r width height < <(od -An -tu1 -j16 -N8 "$out/largest.png" |
    awk '{ printf "%d %d\n", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }')
  rss_kib=$(median <"$out/rss.kib")
  image_mib=$(awk -v w="$width" -v h="$height" 'BEGIN { printf "%.1f", w * h * 4 / 1048576 }')
  rss_mib=$(awk -v k="$rss_kib" 'BEGIN { printf "%.1f", k / 1024 }')
  memory=$(awk -v r="$rss_mib" -v i="$image_mib" 'BEGIN { printf "%.2f", r / i }')
  echo "$name ($*), median of 3 runs:"
  printf '  %-22s %7s MiB (%s x %s pixels)\n' "image" "$image_mib" "$width" "$height"
  printf '  %-22s %7s MiB\n' "peak RSS" "$rss_mib"
  if awk "BEGIN { exit !($memory <= 1.3) }"; then
    echo "  ratio ${memory}x (goal <= 1.3x): met"
  else
    echo "  ratio ${memory}x (goal <= 1.3x): MISSED"
    status=1
  fi
}
peak_against_image "Largest PNG" --columns 6 --font-px 30 --scale 8
# With the heading's band the sheet at --font-px 30 would pass the limit.
peak_against_image "Largest paper-look PNG" --print-look --columns 6 --font-px 27 --scale 8
exit $status
