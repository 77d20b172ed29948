#!/usr/bin/env bash
# Redraws the README's pictures of a user's own year: 2026 with Portugal's
# public holidays, the sample calendar docs/ferias-2026.ics, the date list
# docs/prazos-2026.txt and ISO week numbers, in the window's look and in the
# look made for paper. Today is pinned, so the pictures only change when the
# program's drawing does.
#
#   tools/examples.sh                    builds first (tools/setup.sh)
#   ANOTECA_BUILD_DIR=dir tools/examples.sh   uses an existing build there
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ANOTECA_BUILD_DIR:-build}
if [ "$build" = build ]; then
  tools/setup.sh build
else
  cmake --build "$build" --target anoteca-render
fi
year=(--today 2026-03-18 --holidays pt --marks docs/ferias-2026.ics --marks 'docs/prazos-2026.txt:#ffc8c8'
  --week-numbers)
"$build/anoteca-render" "${year[@]}" docs/year-2026.png
"$build/anoteca-render" "${year[@]}" --print-look docs/year-2026-paper.png
echo "wrote docs/year-2026.png and docs/year-2026-paper.png"
