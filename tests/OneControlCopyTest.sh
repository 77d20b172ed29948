#!/bin/sh
# The planner holds one copy of the calendar control: the control's code and
# its process-wide tables are defined in the private library alone, which
# the planner and the widget library both load; neither of them carries a
# copy of its own, as the widget library once did (hidden) beside the one in
# the planner for printing.
#   OneControlCopyTest.sh PLANNER WIDGET_LIBRARY PRIVATE_LIBRARY
set -eu
planner=$1 widget=$2 private=$3
fail() { echo "FAIL: $*"; exit 1; }
# What nm prints for the control's own code (its paint, picking and
# constructor, its virtual table), its process-wide tables, and the
# functions that own the process's clock and error sink. A one-line getter
# from the header is compiled wherever it is called, and is no copy.
control='^[0-9a-f]+ [A-Za-z] (TDRYearCal::(TDRYearCal\(|Paint\(|DrawMonth\(|DateAtPoint\()|vtable for TDRYearCal$|MonthDays$|WeekdayNames$|MonthNames$|SetClock\(|SetErrorSink\()'

for file in "$planner" "$widget"; do
  found=$(nm -C --defined-only "$file" | grep -E "$control" | head -n 3 || true)
  [ -z "$found" ] || fail "$(basename "$file") defines the control itself: $found"
  readelf -d "$file" | grep -q "NEEDED.*\[$(basename "$private" | sed 's/\.so.*/.so/')" ||
    fail "$(basename "$file") does not load $(basename "$private")"
done
for symbol in 'TDRYearCal::Paint()' MonthDays WeekdayNames MonthNames 'SetClock(' 'SetErrorSink('; do
  nm -C -D --defined-only "$private" | grep -qF " $symbol" || fail "$(basename "$private") does not export $symbol"
done
echo "one copy of the control: $(basename "$private"), loaded by $(basename "$planner") and $(basename "$widget")"
