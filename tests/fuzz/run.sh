#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (the fuzz preset), and runs each for SECONDS
# (default $ANOTECA_FUZZ_SECONDS, else 60). A BUILD_DIR configured by the
# asan preset holds the targets too.
#   tests/fuzz/run.sh [SECONDS] [BUILD_DIR]
# Each target starts from its committed corpus in tests/fuzz/corpus/NAME,
# so every earlier finding is replayed first. A finding fails the script and
# its input is copied into that corpus as a regression case to commit.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=${1:-${ANOTECA_FUZZ_SECONDS:-60}}
build=${2:-$root/build-fuzz}
targets=(YearTextFuzz DateAtPointFuzz PaintFuzz MarksFuzz)

if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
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
