#!/bin/sh
# Writes the golden lines of the iCalendar test: each file under
# tests/data/marks expanded by tests/marks/expand_ics.py for viewers in five
# zones, into tests/data/oracle/ics-NAME.txt. Lisbon and Sao Paulo change
# clocks in opposite seasons; Kiritimati (+14) and Pago Pago (-11) move
# instants across the date line. The files written from the standard span
# years and rules; those of exporters' habits hold 2026's dates.
# Run from the source tree: tests/marks/ics_golden.sh
set -eu
zones="Europe/Lisbon America/Sao_Paulo Pacific/Kiritimati Pacific/Pago_Pago UTC"
golden() {
  name=$1
  shift
  views=
  for zone in $zones; do
    for years in "$@"; do views="$views $zone:$years"; done
  done
  {
    echo "# tests/marks/ics_golden.sh wrote these lines with tests/marks/expand_ics.py"
    # shellcheck disable=SC2086  # one argument a view
    /usr/bin/python3 tests/marks/expand_ics.py "tests/data/marks/$name.ics" $views
  } >"tests/data/oracle/ics-$name.txt"
}
for name in all-day timed repeating; do golden "$name" 2026:2026 1999:1999 2020:2030; done
for name in google-export outlook-export stored-errors this-and-future reply; do golden "$name" 2026:2027; done
