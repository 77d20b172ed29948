#!/usr/bin/env bash
# Builds the whole tree with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (the asan preset; any report is fatal) and runs
# every test but the real-window, soak and package ones, which only repeat
# the plain run's paths. The same tree holds the fuzz targets.
#   tools/sanitize.sh [BUILD_DIR]      (default build-asan)
# Leak reports that come from system libraries alone are suppressed by
# tools/lsan.supp; nothing of ours is listed there.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-asan}

if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset asan -B "$build" >/dev/null)
fi
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
cd "$build"
# The real-window tests (e2e), the soak run and the package check only repeat
# the plain run (so do the live oracles), and the display servers' own libraries leak; the
# process-safety test caps the tools' address space and preloads a library,
# neither of which the sanitizers' runtime tolerates. Everything else runs
# again here.
ctest --output-on-failure -j "$(nproc)" -LE 'e2e|soak|package|oracle' -E '^ProcessSafetyTest$'
