#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer
# (any report is fatal) and runs every test.
#   tools/sanitize.sh [BUILD_DIR]      (default build-asan)
# Leak reports that come from system libraries alone are suppressed by
# tools/lsan.supp; nothing of ours is listed there.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-asan}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANOTECA_WERROR=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DANOTECA_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
cd "$build"
# The real-window tests (e2e) only repeat the plain run, and their display
# servers' own libraries leak; the process-safety test caps the tools'
# address space and preloads a library, neither of which the sanitizers'
# runtime tolerates. Everything else runs again here.
ctest --output-on-failure -j "$(nproc)" -LE e2e -E '^ProcessSafetyTest$'
