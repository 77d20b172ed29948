#!/usr/bin/env bash
# The shell examples of the front page and the user guide can be pasted as
# they stand: every file an anoteca-render example writes lies outside the
# source tree, so following them never overwrites a picture the repository
# keeps, and each example, run from the top of the tree, writes its file
# and exits 0.
# Usage: ReadmeExamplesTest.sh SOURCE_DIR [ANOTECA_RENDER]
# Without ANOTECA_RENDER only the output paths are checked.
set -uo pipefail
source_dir=$1
render=${2:-}
pages=(README.md docs/user-guide.md)
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for page in "${pages[@]}"; do
  # The commands of the ```sh blocks, continuation lines joined.
  commands=$(awk '/^```sh$/ { on = 1; next } /^```$/ { on = 0 } on' "$source_dir/$page" |
    sed -e ':a' -e '/\\$/N; s/\\\n//; ta')
  examples=0
  while read -r line; do
    [[ $line == build/anoteca-render* ]] || continue
    examples=$((examples + 1))
    output=${line##* }
    if [[ $output != /tmp/anoteca/* ]]; then
      fail "$page: this example writes outside /tmp/anoteca/: $line"
      continue
    fi
    [ -n "$render" ] || continue
    # The example as written, with the build's tool and a private folder
    # for /tmp/anoteca/, so parallel runs and a user's files stay apart.
    command=$(printf '%q' "$render")${line#build/anoteca-render}
    command=${command//\/tmp\/anoteca\//"$scratch/"}
    written=$scratch/${output#/tmp/anoteca/}
    rm -f "$written"
    if ! (cd "$source_dir" && QT_QPA_PLATFORM=offscreen bash -c "$command") >"$scratch/log" 2>&1; then
      fail "$page: this example fails: $line"
      cat "$scratch/log"
    elif [ ! -s "$written" ]; then
      fail "$page: this example writes nothing to $output: $line"
    elif [ -s "$scratch/log" ]; then
      fail "$page: this example warns: $line"
      cat "$scratch/log"
    fi
  done <<<"$commands"
  [ "$examples" -gt 0 ] || fail "$page: no anoteca-render examples found"
done
[ "$failures" -eq 0 ] && echo "every example of ${pages[*]} writes its file under /tmp/anoteca/"
exit $((failures > 0))
