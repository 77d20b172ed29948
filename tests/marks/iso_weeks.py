#!/usr/bin/python3
"""Prints the ISO 8601 week of every day around the years asked, from
Python's date.isocalendar(), for the week-number test.

    iso_weeks.py FIRST_YEAR LAST_YEAR           every year in the range
    iso_weeks.py --kinds FIRST_YEAR LAST_YEAR   the first year of each kind

One line a year: the year, then the week of each day from 25 December of the
year before to 7 January of the year after. A year's kind is what its week
rows depend on: the weekday of 1 January, whether it is a leap year, and
whether the year before it is (that decides if its first days close a week
53). The kinds' lines are tests/data/oracle/iso-weeks.txt:

    tests/marks/iso_weeks.py --kinds 1900 2100 > tests/data/oracle/iso-weeks.txt
"""

import calendar
import datetime
import sys


def kind(year):
    return (datetime.date(year, 1, 1).weekday(), calendar.isleap(year), calendar.isleap(year - 1))


def main(args):
    kinds = args[:1] == ["--kinds"]
    first, last = (int(a) for a in args[1 if kinds else 0:])
    seen = set()
    for year in range(first, last + 1):
        if kinds:
            if kind(year) in seen:
                continue
            seen.add(kind(year))
        day, end = datetime.date(year - 1, 12, 25), datetime.date(year + 1, 1, 7)
        weeks = []
        while day <= end:
            weeks.append(str(day.isocalendar()[1]))
            day += datetime.timedelta(days=1)
        print(year, " ".join(weeks))


if __name__ == "__main__":
    main(sys.argv[1:])
