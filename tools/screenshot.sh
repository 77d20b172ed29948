#!/usr/bin/env bash
# Regenerates docs/screenshot.png, the picture at the top of the README: the
# main window drawn off-screen by tools/screenshot/main.cpp with today pinned,
# so the same fonts always give the same picture.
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
  cmake --build "$build" --target anoteca-screenshot
fi
mkdir -p docs
"$build/anoteca-screenshot" docs/screenshot.png "$day"
echo "wrote docs/screenshot.png (today pinned to $day)"
