#!/usr/bin/env bash
# Bash completion of anoteca-render and anoteca-pick: option names, the fixed
# values of an option in both of its forms (--name value, --name=value), and
# the output file's folders and .png/.pdf names.
# Usage: CompletionTest.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source "$1/data/completion/anoteca-tools.bash"
export PATH="$(cd "$2" && pwd):$PATH"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && mkdir sheets && touch a.PNG b.pdf c.txt
failures=0

# Completes the last word of a command line as bash splits it ("=" apart).
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _anoteca_tool
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

check() {
  local expected=$1
  shift
  local got
  got=$(complete_line "$@")
  if [ "$got" != "$expected" ]; then
    echo "FAIL: '$*' completes to '$got', not '$expected'"
    failures=$((failures + 1))
  fi
}

check "--color --columns" anoteca-render --col
check "--font --font-px" anoteca-render --fon
check "1 2 3 4 6" anoteca-render --columns ""
check "monday" anoteca-render --start-day = m
check "background foreground" anoteca-render --month-mode =
check "lowered" anoteca-render a.png --border lo
check "" anoteca-render --scale ""
check "--from" anoteca-pick --fr
check "" anoteca-render --from ""
check "a.PNG b.pdf sheets" anoteca-render ""
check "" anoteca-pick --paper
check "" anoteca-pick ""
check "br pt" anoteca-pick --holidays ""
check "c.txt" anoteca-render --marks c
# Font families by every name they have, quoted: the default has spaces.
check 'DejaVu\ Sans\ Condensed' anoteca-render --font 'DejaVu\ Sans\ Con'
check 'DejaVu\ Sans\ Condensed' anoteca-render --font 'DejaVu Sans Con'
check "pt pt_BR pt_PT" anoteca-pick --lang pt
check "saturday= sunday=" anoteca-render --color s
check "darkgray darkgreen darkred" anoteca-render --color sunday = dark
check "navy" anoteca-render --color = month = na
[ "$(complete_line anoteca-pick --)" = "--color --columns --from --help --holidays --lang --marks --monochrome --start-day --strict-marks --version --week-numbers --year" ] ||
  { echo "FAIL: anoteca-pick's options: $(complete_line anoteca-pick --)"; failures=$((failures + 1)); }
exit $((failures > 0))
