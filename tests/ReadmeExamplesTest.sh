#!/usr/bin/env bash
# The README's shell examples can be pasted as they stand: every file an
# anoteca-render example writes lies outside the source tree, so following
# the README never overwrites a picture the repository keeps.
# Usage: ReadmeExamplesTest.sh SOURCE_DIR
set -uo pipefail
readme=$1/README.md
failures=0
# The commands of the ```sh blocks, continuation lines joined.
commands=$(awk '/^```sh$/ { on = 1; next } /^```$/ { on = 0 } on' "$readme" | sed -e ':a' -e '/\\$/N; s/\\\n//; ta')
[ -n "$commands" ] || { echo "FAIL: no shell examples found in README.md"; exit 1; }
while read -r line; do
  [[ $line == build/anoteca-render* ]] || continue
  output=${line##* }
  if [[ $output != /* ]]; then
    echo "FAIL: this example writes into the source tree: $line"
    failures=$((failures + 1))
  fi
done <<<"$commands"
exit $((failures > 0))
