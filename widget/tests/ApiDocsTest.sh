#!/bin/sh
# The API reference as a newcomer opens it: Doxygen writes it without a
# warning, its main page holds the example and lists every property the
# header declares, and the class page names the include line a program
# writes.
#   ApiDocsTest.sh DOXYFILE HEADER HTML_DIR
set -eu
doxyfile=$1 header=$2 html=$3
doxygen "$doxyfile"
index=$html/index.html
grep -q 'Anoteca::YearCalendar</a> calendar;' "$index" || grep -q 'Anoteca::YearCalendar calendar;' "$index" || {
  echo "the main page holds no example" >&2
  exit 1
}
missing=""
for property in $(sed -n 's/^ *Q_PROPERTY([^ ]*[ ]\{1,\}\([A-Za-z0-9_]*\) READ.*/\1/p' "$header"); do
  grep -q "<code>$property</code>" "$index" || missing="$missing $property"
done
[ -z "$missing" ] || { echo "the main page does not list:$missing" >&2; exit 1; }
grep -q '#include &lt;<a[^>]*>Anoteca/YearCalendar.h</a>&gt;' "$html/classAnoteca_1_1YearCalendar.html" || {
  echo "the class page does not name <Anoteca/YearCalendar.h>" >&2
  exit 1
}
echo "API reference: example, $(grep -c 'Q_PROPERTY(' "$header") properties listed, include line right"
