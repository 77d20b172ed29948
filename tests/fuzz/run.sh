#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for SECONDS (default 60).
#   tests/fuzz/run.sh [SECONDS] [BUILD_DIR]
# Each target starts from its committed corpus in tests/fuzz/corpus/NAME,
# so every earlier finding is replayed first. A finding fails the script and
# its input is copied into that corpus as a regression case to commit.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=${1:-60}
build=${2:-$root/build-fuzz}
targets=(YearTextFuzz DateAtPointFuzz PaintFuzz MarksFuzz)
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" -DANOTECA_WERROR=ON \
    -DANOTECA_BUILD_TESTS=OFF -DANOTECA_BUILD_BENCH=OFF -DANOTECA_BUILD_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "${targets[@]}"; do
  seeds=$root/tests/fuzz/corpus/$target
  found=$build/fuzz-corpus/$target     # what this run discovers; not committed
  artifacts=$build/fuzz-findings/$target/
  mkdir -p "$seeds" "$found" "$artifacts"
  echo "== $target: ${seconds}s"
  if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$found" "$seeds" >"$build/fuzz-$target.log" 2>&1; then
    tail -n 40 "$build/fuzz-$target.log"
    for input in "$artifacts"*; do
      [ -f "$input" ] || continue
      cp "$input" "$seeds/regression-$(sha1sum "$input" | cut -c1-16)"
      echo "$target: finding kept as $seeds/regression-$(sha1sum "$input" | cut -c1-16)"
    done
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz-$target.log" || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing: no findings"
