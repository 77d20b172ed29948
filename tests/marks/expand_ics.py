#!/usr/bin/python3
"""Expands an iCalendar file with python3-icalendar and python3-dateutil, as
a second opinion on the program's reading through libical, and prints one
line a mark, "LEGEND-DATE TEXT", sorted:

    expand_ics.py FILE FIRST_YEAR LAST_YEAR

Dates are the viewer's local dates in the process's time zone (TZ). The same
reading of the format: an all-day DTEND is exclusive, a timed event marks
each local day it touches (its end excluded), DTSTART is always an instance,
RRULE/RDATE/EXDATE and RECURRENCE-ID overrides apply, cancelled events are
not shown. Run with /usr/bin/python3, which sees Debian's python3-* packages.
"""

import datetime
import re
import sys

import icalendar
from dateutil import rrule

UTC = datetime.timezone.utc
ONE_SECOND = datetime.timedelta(seconds=1)


def is_date(value):
    return isinstance(value, datetime.date) and not isinstance(value, datetime.datetime)


def as_datetime(value):
    return datetime.datetime(value.year, value.month, value.day) if is_date(value) else value


def in_own_zone(value):
    """A time from a rule again in its own zone: python3-icalendar attaches
    pytz zones, which carry one fixed offset, so a time a rule moves across a
    clock change must be placed in its zone anew."""
    if isinstance(value, datetime.datetime) and hasattr(value.tzinfo, "localize"):
        return value.tzinfo.localize(value.replace(tzinfo=None))
    return value


def instant_key(value):
    """Comparable key of a start: UTC for zoned times, wall time otherwise."""
    value = as_datetime(value)
    if value.tzinfo is not None:
        return value.astimezone(UTC).replace(tzinfo=None)
    return value


def values(component, name):
    found = component.get(name)
    if found is None:
        return []
    found = found if isinstance(found, list) else [found]
    out = []
    for prop in found:
        for item in prop.dts:
            out.append(item.dt)
    return out


def one_line(text):
    return re.sub(r"[\s\x00-\x1f\x7f-\x9f\u2028\u2029]+", " ", str(text)).strip()


def length_of(event, start):
    if "DTEND" in event:
        end = event.decoded("DTEND")
        if is_date(start):
            return max(1, (end - start).days)
        return max(datetime.timedelta(0), instant_key(end) - instant_key(start)) \
            if start.tzinfo is not None else max(datetime.timedelta(0), end - start)
    if "DURATION" in event:
        duration = event.decoded("DURATION")
        return max(1, duration.days) if is_date(start) else max(datetime.timedelta(0), duration)
    return 1 if is_date(start) else datetime.timedelta(0)


def span_of(start, length):
    if is_date(start):
        return start, start + datetime.timedelta(days=length - 1)
    if start.tzinfo is None:  # floating: the viewer's own clock
        end = start + length - ONE_SECOND if length else start
        return start.date(), end.date()
    begin = start.astimezone(UTC)
    end = begin + length - ONE_SECOND if length else begin
    return begin.astimezone().date(), end.astimezone().date()


def main():
    path, first_year, last_year = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    first_day = datetime.date(first_year, 1, 1)
    last_day = datetime.date(last_year, 12, 31)
    horizon = datetime.datetime(last_year + 1, 1, 3)

    events = list(calendar.walk("VEVENT"))
    replaced = {}
    for event in events:
        if "RECURRENCE-ID" in event:
            replaced.setdefault(str(event.get("UID")), set()).add(instant_key(event.decoded("RECURRENCE-ID")))

    lines = []
    for event in events:
        if str(event.get("STATUS", "")).upper() == "CANCELLED":
            continue
        start = event.decoded("DTSTART")
        length = length_of(event, start)
        instances = {instant_key(start): (start, length)}
        for rule in event.get("RRULE", []) if isinstance(event.get("RRULE"), list) else \
                ([event.get("RRULE")] if "RRULE" in event else []):
            text = rule.to_ical().decode()
            base = as_datetime(start)
            if is_date(start):
                text = re.sub(r"UNTIL=(\d{8})(T\d{6}Z?)?", r"UNTIL=\1T235959", text)
            for when in rrule.rrulestr(text, dtstart=base):
                if when.replace(tzinfo=None) > horizon:
                    break
                when = when.date() if is_date(start) else in_own_zone(when)
                instances.setdefault(instant_key(when), (when, length))
        for when in values(event, "RDATE"):
            if isinstance(when, tuple):  # a period: start and end or duration
                begin, other = when
                period = other - begin if isinstance(other, datetime.datetime) else other
                instances.setdefault(instant_key(begin), (begin, period))
            else:
                instances.setdefault(instant_key(when), (when, length))
        excluded = {instant_key(when) for when in values(event, "EXDATE") if not is_date(when)}
        excluded_days = {when for when in values(event, "EXDATE") if is_date(when)}
        own = replaced.get(str(event.get("UID")), set()) if "RECURRENCE-ID" not in event else set()
        summary = one_line(event.get("SUMMARY", ""))
        for key, (when, span_length) in instances.items():
            if key in excluded or key in own:
                continue
            if (when if is_date(when) else when.date()) in excluded_days:
                continue
            first, last = span_of(when, span_length)
            if last < first_day or first > last_day:
                continue
            legend = first.isoformat() if first == last else f"{first.isoformat()}..{last.isoformat()}"
            lines.append(f"{legend} {summary}".rstrip())
    for line in sorted(lines):
        print(line)


if __name__ == "__main__":
    main()
