#!/usr/bin/python3
"""Prints the public holidays an outside source gives, one "YYYY-MM-DD name"
line each, for the holiday tests to compare with the program's own rules.

    outside_holidays.py python-holidays|gcal pt|br FIRST_YEAR LAST_YEAR

python-holidays is Debian's python3-holidays; gcal is `gcal -q PT|BR`, whose
list marks legal holidays with "+" and partly kept ones with "#" (both are
highlighted in its calendars); memorial days ("*", "-") are left out.
Run with /usr/bin/python3, which sees Debian's python3-* packages.
"""

import datetime
import re
import subprocess
import sys


def from_python_holidays(region, first, last):
    import holidays
    table = {"pt": holidays.PT, "br": holidays.BR}[region](years=range(first, last + 1))
    for day, name in sorted(table.items()):
        yield day, name


def from_gcal(region, first, last):
    for year in range(first, last + 1):
        yield from from_gcal_year(region, year)


def from_gcal_year(region, year):
    listing = subprocess.run(
        ["gcal", "--date-format=gb", "-H", "no", "-q", region.upper(), "-n", "-u", str(year)],
        check=True, capture_output=True, text=True, env={"LANG": "C", "LC_ALL": "C"}).stdout
    for line in listing.splitlines():
        # "Good Friday (PT)                         + Fri,  15th Apr 1960"
        if f"({region.upper()})" not in line:
            continue
        name, rest = line.split(f"({region.upper()})", 1)
        found = re.match(r"\s*([+#*-])\s+\w+,\s+(\d+)(?:st|nd|rd|th)?\s+(\w{3})\s+(\d{4})", rest)
        if not found:
            raise SystemExit(f"gcal printed a line this script does not understand: {line}")
        if found.group(1) not in ("+", "#"):
            continue
        day = datetime.datetime.strptime(" ".join(found.group(2, 3, 4)), "%d %b %Y").date()
        yield day, name.strip()


def main():
    source, region, first, last = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    read = {"python-holidays": from_python_holidays, "gcal": from_gcal}[source]
    for day, name in read(region, first, last):
        print(f"{day.isoformat()} {name}")


if __name__ == "__main__":
    main()
