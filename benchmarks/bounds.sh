#!/usr/bin/env bash
# Hostile inputs for anoteca-render, each run once: every case must finish
# within 2 s per PDF page (or per PNG) and a peak resident memory of 64 MiB
# plus the output (the PNG's image, width x height x 4 bytes, or the PDF's
# bytes), or stop as early with exactly one line on stderr. Prints a line per
# case and exits 1 when one misses the goal.
#   benchmarks/bounds.sh [BUILD_DIR]      (default: build)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
render=$build/anoteca-render
if [ ! -x "$render" ]; then
  echo "Bounds: anoteca-render is missing; nothing to measure yet"
  exit 0
fi
export QT_QPA_PLATFORM=offscreen
in=$(mktemp -d)
trap 'rm -rf "$in"' EXIT

# One event a day, or an hour, with a SUMMARY of the given number of bytes.
ics() {  # FILE FREQ SUMMARY_BYTES
  /usr/bin/python3 - "$@" <<'PY'
import sys
path, freq, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
with open(path, "w") as f:
    f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bounds//EN\r\nBEGIN:VEVENT\r\nUID:b@b\r\n"
            "DTSTAMP:20010101T000000Z\r\nDTSTART:20010101T000000Z\r\nRRULE:FREQ=%s\r\nSUMMARY:%s\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n" % (freq, "x" * size))
PY
}
ics "$in/daily.ics" DAILY 6
ics "$in/daily-1mb.ics" DAILY 1000000
ics "$in/hourly-1mb.ics" HOURLY 1000000
# A plain list at the size limit: one line a day, 16 MiB of text in all.
/usr/bin/python3 - "$in/full.txt" <<'PY'
import datetime, sys
limit, day, out = 16 << 20, datetime.date(2026, 1, 1), []
line = lambda d, i: "%s %s\n" % (d.isoformat(), "m%07d " % i + "y" * 40)
size = i = 0
while True:
    text = line(day + datetime.timedelta(days=i % 365), i)
    if size + len(text) > limit: break
    out.append(text); size += len(text); i += 1
open(sys.argv[1], "w").write("".join(out))
PY
head -c $((4 << 20)) "$in/full.txt" | sed '$d' >"$in/4mb.txt"
sixteen=() ; for _ in $(seq 16); do sixteen+=(--marks "$in/daily.ics"); done

status=0
# One case: a label, then anoteca-render's arguments ending in the output.
check() {
  local label=$1; shift
  local out=${*: -1} start=$EPOCHREALTIME code=0
  # A case that runs away is cut off at 2 minutes and 4 GiB of address
  # space, and counted as missed, so the machine stays usable.
  (ulimit -v $((4 << 20)); timeout 120 /usr/bin/time -f %M -o "$in/rss" "$render" "$@") 2>"$in/err" || code=$?
  local seconds kib pages=1 extra=0 lines verdict
  seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
  kib=$(tail -1 "$in/rss" 2>/dev/null || echo 0)
  [[ $kib =~ ^[0-9]+$ ]] || kib=$((4 << 20))
  lines=$(wc -l <"$in/err")
  if [ "$code" = 0 ] && [ -s "$out" ]; then
    case $out in
      *.pdf) pages=$(pdfinfo "$out" | awk '/^Pages:/ { print $2 }'); extra=$(stat -c %s "$out") ;;
      *.png) extra=$(/usr/bin/python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); w,h=struct.unpack(">II",d[16:24]); print(w*h*4)' "$out") ;;
    esac
  fi
  local goalSeconds=$((2 * pages)) goalKib=$((64 * 1024 + extra / 1024))
  if awk -v s="$seconds" -v g="$goalSeconds" -v k="$kib" -v gk="$goalKib" 'BEGIN { exit !(s <= g && k <= gk) }' &&
     { [ "$code" = 0 ] || [ "$lines" = 1 ]; }; then verdict=met; else verdict=MISSED; status=1; fi
  local how="wrote $pages page(s)"
  [ "$code" = 0 ] || how="stopped: $(head -c 100 "$in/err" | head -1)"
  printf '  %-44s %6.2f s (goal %3d) %6.1f MiB (goal %6.1f)  %s  %s\n' "$label" "$seconds" "$goalSeconds" \
    "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$(awk -v k="$goalKib" 'BEGIN { print k / 1024 }')" "$verdict" "$how"
  rm -f "$out"
}

echo "Bounds, one run each ($(date -u +%F), $(nproc) cores):"
check "16 daily files, 100-year PDF" --year 2001..2100 "${sixteen[@]}" --holidays pt "$in/o.pdf"
check "16 daily files, 100-year PDF, no legend" --year 2001..2100 "${sixteen[@]}" --no-legend "$in/o.pdf"
check "1 MB SUMMARY daily, PNG" --year 2026 --marks "$in/daily-1mb.ics" "$in/o.png"
check "1 MB SUMMARY daily, PDF" --year 2026 --marks "$in/daily-1mb.ics" "$in/o.pdf"
check "1 MB SUMMARY hourly, PNG" --year 2026 --marks "$in/hourly-1mb.ics" "$in/o.png"
check "16 MiB list, PNG" --year 2026 --marks "$in/full.txt" "$in/o.png"
check "16 MiB list, PDF" --year 2026 --marks "$in/full.txt" "$in/o.pdf"
check "4 MiB list, 100-year PDF" --year 1990..2089 --marks "$in/4mb.txt" "$in/o.pdf"
check "16 MiB list, 2-year PDF" --year 2026..2027 --marks "$in/full.txt" "$in/o.pdf"
check "--font-px 72 --scale 8 --columns 1, PNG" --font-px 72 --scale 8 --columns 1 --week-numbers "$in/o.png"
check "--font-px 72, 100-year PDF, holidays" --font-px 72 --year 2001..2100 --holidays br "$in/o.pdf"
exit $status
