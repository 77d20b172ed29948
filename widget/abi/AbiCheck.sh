#!/bin/sh
# Checks the built library against the ABI baseline kept beside this script:
# a removed or changed exported function, or a public type whose size or
# layout changed, fails unless the SONAME moved with it. Added functions
# pass. With --update it writes the baseline instead.
#   AbiCheck.sh [--update] BASELINE LIBRARY PUBLIC_HEADER_DIR...
set -eu
update=no
if [ "$1" = --update ]; then update=yes; shift; fi
baseline=$1 library=$2
shift 2
headers=""
for dir in "$@"; do headers="$headers --headers-dir $dir"; done

if [ "$update" = yes ]; then
  # shellcheck disable=SC2086
  abidw --no-corpus-path --no-comp-dir-path --drop-private-types --drop-undefined-syms $headers --out-file "$baseline" "$library"
  echo "ABI baseline written: $baseline"
  exit 0
fi

old_soname=$(sed -n 's/.*soname=.\([^"'\'']*\).*/\1/p' "$baseline" | head -n1)
new_soname=$(readelf -d "$library" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
status=0
# shellcheck disable=SC2086
abidiff --no-added-syms $(for dir in "$@"; do printf -- '--headers-dir2 %s ' "$dir"; done) \
  "$baseline" "$library" || status=$?
# abidiff's status is a bit field: 1 and 2 its own failure, 4 a change to
# what callers see (a public type's size or layout, a function's type), 8
# an incompatible one (a removed symbol). Added symbols are left out above:
# only they may come without a new SONAME.
if [ $((status & 3)) -ne 0 ]; then echo "abidiff could not compare (status $status)" >&2; exit 1; fi
if [ $((status & 12)) -ne 0 ]; then
  if [ "$old_soname" != "$new_soname" ]; then
    echo "ABI change with a new SONAME ($old_soname -> $new_soname): write a new baseline"
    exit 0
  fi
  echo "ABI change (abidiff status $status), SONAME still $new_soname: move the SONAME or keep the ABI" >&2
  exit 1
fi
echo "ABI compatible with the baseline ($new_soname)"
