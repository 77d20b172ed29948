#!/usr/bin/env bash
# Draws the README's picture of the planner, docs/planner.png: the real
# program in a private X server (Xvfb) with the two example files open,
# Portugal's holidays and week numbers on, 18 March 2026 as today (and
# selected), captured with ImageMagick's import.
#
#   tools/planner-screenshot.sh              (after building anoteca-planner)
#   ANOTECA_BUILD_DIR=dir tools/planner-screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ANOTECA_BUILD_DIR:-build}
if [ "${1:-}" != --inside ]; then
  cmake --build "$build" --target anoteca-planner
  exec tests/e2e/with_xvfb.sh "$0" --inside
fi

config=$(mktemp -d)
trap 'kill "$planner" 2>/dev/null || true; kill "$wm" 2>/dev/null || true; rm -rf "$config"' EXIT
mkdir -p "$config/anoteca"
cat >"$config/anoteca/anoteca-planner.conf" <<CONF
[view]
holidays=pt
weekNumbers=true
CONF
openbox >/dev/null 2>&1 &
wm=$!
XDG_CONFIG_HOME=$config LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 \
  FAKETIME="@2026-03-18 10:00:00" "$build/anoteca-planner" docs/ferias-2026.ics docs/prazos-2026.txt &
planner=$!
window=""
for ((try = 0; try < 100; try++)); do
  [ -z "$window" ] || break
  sleep 0.1
  window=$(xdotool search --pid "$planner" --name "Anoteca Planner" 2>/dev/null | head -n 1 || true)
done
[ -n "$window" ] || { echo "planner-screenshot.sh: the planner's window did not appear" >&2; exit 1; }
xdotool windowsize "$window" 900 470
sleep 1
import -window "$window" docs/planner.png
echo "wrote docs/planner.png"
