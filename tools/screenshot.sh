#!/usr/bin/env bash
# Regenerates the README's pictures in docs/: screenshot.png, the main window
# drawn off-screen by app/screenshot/main.cpp, and the two exports
# anoteca-render draws, all with today pinned, so the same fonts always give
# the same pictures.
#
#   tools/screenshot.sh [YYYY-MM-DD]       (today defaults to 2026-03-18)
#   ANOTECA_BUILD_DIR=dir tools/screenshot.sh   uses an existing build there
set -euo pipefail
cd "$(dirname "$0")/.."
day=${1:-2026-03-18}
build=${ANOTECA_BUILD_DIR:-build}
if [ "$build" = build ]; then
  tools/setup.sh build
else
  cmake --build "$build" --target anoteca-screenshot anoteca-render
fi
mkdir -p docs
"$build/anoteca-screenshot" docs/screenshot.png "$day"
"$build/anoteca-render" --today "$day" docs/export-2026.png
"$build/anoteca-render" --today "$day" --columns 6 --start-day monday --display-year --scale 2 \
  docs/export-2026-six-columns-2x.png
echo "wrote docs/screenshot.png, docs/export-2026.png and docs/export-2026-six-columns-2x.png (today pinned to $day)"
