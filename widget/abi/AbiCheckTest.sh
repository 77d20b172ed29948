#!/bin/sh
# AbiCheck.sh on a scratch library of one public struct, built three ways:
# unchanged it passes; a field added to the struct (its size grows, as a
# field added to DayMark would) fails, and so does a removed function; the
# same changes pass once the SONAME moves.
#   AbiCheckTest.sh ABICHECK_SCRIPT
set -eu
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir include

# build NAME SONAME [EXTRA_FIELD] [WITHOUT_SECOND_FUNCTION]
build() {
  {
    echo 'struct __attribute__((visibility("default"))) Mark { int first; int last;'
    [ -n "${3:-}" ] && echo "  $3"
    echo '};'
    echo 'extern "C" __attribute__((visibility("default"))) int Span(const Mark* m);'
    [ -z "${4:-}" ] && echo 'extern "C" __attribute__((visibility("default"))) int Days(const Mark* m);'
  } >include/Mark.h
  {
    echo '#include "Mark.h"'
    echo 'int Span(const Mark* m) { return m->last - m->first; }'
    [ -z "${4:-}" ] && echo 'int Days(const Mark* m) { return m->last - m->first + 1; }'
  } >mark.cpp
  c++ -g -O0 -shared -fPIC -fvisibility=hidden -Iinclude -Wl,-soname,"$2" -o "$1" mark.cpp
}

expect() {
  want=$1
  shift
  if sh "$check" "$@" >log 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$want" ]; then
    echo "expected AbiCheck to $want: $*" >&2
    cat log >&2
    exit 1
  fi
}

build base.so libmark.so.1
sh "$check" --update base.abi base.so include >/dev/null
build same.so libmark.so.1
expect pass base.abi same.so include
build grown.so libmark.so.1 "int color;"
expect fail base.abi grown.so include
build fewer.so libmark.so.1 "" no-days
expect fail base.abi fewer.so include
build moved.so libmark.so.2 "int color;"
expect pass base.abi moved.so include
echo "AbiCheck: unchanged passes, a grown type and a removed function fail, a new SONAME passes"
