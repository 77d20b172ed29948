#!/usr/bin/python3
"""Expands an iCalendar file with python3-icalendar and python3-dateutil, as
a second opinion on the program's reading through libical, and prints one
line a mark, "LEGEND-DATE TEXT", sorted:

    expand_ics.py FILE FIRST_YEAR LAST_YEAR
    expand_ics.py FILE ZONE:FIRST_YEAR:LAST_YEAR...

Dates are the viewer's local dates: in the process's time zone (TZ), or in
each ZONE in turn, its lines after a line "== ZONE FIRST_YEAR LAST_YEAR" (one
start of Python for every view of a file: the start costs more than the
expansion). tests/marks/ics_golden.sh keeps the views of the files under
tests/data/marks in tests/data/oracle. The same
reading of the format: an all-day DTEND is exclusive, a timed event marks
each local day it touches (its end excluded), DTSTART is always an instance,
RRULE/RDATE/EXDATE and RECURRENCE-ID overrides apply (RANGE=THISANDFUTURE
moving, restyling or cancelling every later instance too; an all-day series
matched by the written date of a date-time RECURRENCE-ID), cancelled events
and events without DTSTART are not shown, a floating time is read in the
calendar's X-WR-TIMEZONE, and one instance per event and days is listed.
Zone names are read here, not by python3-icalendar: an IANA name, the longest
tail of a prefixed name (/mozilla.org/.../Europe/Berlin) that is one, or a
Windows name through python3-icalendar's own CLDR table. Several VCALENDARs
in one file are read as one. Run with /usr/bin/python3, which sees Debian's
python3-* packages.
"""

import datetime
import os
import re
import sys
import time

import icalendar
import pytz
from dateutil import rrule
from icalendar.windows_to_olson import WINDOWS_TO_OLSON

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


def zone_named(tzid):
    candidates = [tzid]
    if tzid.startswith("/"):
        parts = tzid.split("/")
        candidates += ["/".join(parts[i:]) for i in range(1, len(parts))]
    for name in candidates:
        try:
            return pytz.timezone(name)
        except (pytz.UnknownTimeZoneError, ValueError):
            pass
    if tzid in WINDOWS_TO_OLSON:
        return pytz.timezone(WINDOWS_TO_OLSON[tzid])
    raise KeyError(tzid)


def placed(value, tzid, floating_zone):
    """A value with the zone its TZID names, or the calendar's for a floating time."""
    if not isinstance(value, datetime.datetime):
        return value
    if tzid is not None:
        try:
            return zone_named(str(tzid)).localize(value.replace(tzinfo=None))
        except KeyError:  # a zone of the file's own: as python3-icalendar reads it
            return value
    if value.tzinfo is None and floating_zone is not None:
        return floating_zone.localize(value)
    return value


def decoded(component, name, floating_zone):
    prop = component.get(name)
    return placed(prop.dt, prop.params.get("TZID"), floating_zone)


def values(component, name, floating_zone):
    found = component.get(name)
    if found is None:
        return []
    found = found if isinstance(found, list) else [found]
    out = []
    for prop in found:
        for item in prop.dts:
            value = item.dt
            if isinstance(value, tuple):
                value = tuple(placed(v, prop.params.get("TZID"), floating_zone) for v in value)
            else:
                value = placed(value, prop.params.get("TZID"), floating_zone)
            out.append(value)
    return out


def one_line(text):
    return re.sub(r"[\s\x00-\x1f\x7f-\x9f\u2028\u2029]+", " ", str(text)).strip()


def length_of(event, start, floating_zone):
    if "DTEND" in event:
        end = decoded(event, "DTEND", floating_zone)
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


def wall(value, like):
    """A zoned value on the clock of `like` (a series' start), naive."""
    if isinstance(value, datetime.datetime) and value.tzinfo is not None and \
            isinstance(like, datetime.datetime) and like.tzinfo is not None:
        return value.astimezone(like.tzinfo).replace(tzinfo=None)
    return as_datetime(value).replace(tzinfo=None)


def shifted(start, delta):
    if is_date(start):
        return start + datetime.timedelta(days=delta.days)
    moved = start.replace(tzinfo=None) + delta
    if start.tzinfo is None:
        return moved
    zone = start.tzinfo
    return zone.localize(moved) if hasattr(zone, "localize") else moved.replace(tzinfo=zone)


def expand(calendars, first_year, last_year):
    first_day = datetime.date(first_year, 1, 1)
    last_day = datetime.date(last_year, 12, 31)
    horizon = datetime.datetime(last_year + 1, 1, 3)

    events = []
    for calendar in calendars:
        name = calendar.get("X-WR-TIMEZONE")
        zone = zone_named(str(name)) if name is not None else None
        events += [(event, zone) for event in calendar.walk("VEVENT") if "DTSTART" in event]

    replaced = {}  # by UID: instants, written dates, date ids, changes
    for event, zone in events:
        if "RECURRENCE-ID" not in event:
            continue
        entry = replaced.setdefault(str(event.get("UID")), {"instants": set(), "days": set(), "dates": set(),
                                                            "changes": []})
        rid = decoded(event, "RECURRENCE-ID", zone)
        entry["days"].add(rid if is_date(rid) else rid.date())
        if is_date(rid):
            entry["dates"].add(rid)
        else:
            entry["instants"].add(instant_key(rid))
        if str(event["RECURRENCE-ID"].params.get("RANGE", "")).upper() == "THISANDFUTURE":
            start = decoded(event, "DTSTART", zone)
            entry["changes"].append({"from": rid, "start": start, "length": length_of(event, start, zone),
                                     "text": one_line(event.get("SUMMARY", "")),
                                     "cancelled": str(event.get("STATUS", "")).upper() == "CANCELLED"})

    lines = []
    for event, zone in events:
        if str(event.get("STATUS", "")).upper() == "CANCELLED":
            continue
        start = decoded(event, "DTSTART", zone)
        length = length_of(event, start, zone)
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
        for when in values(event, "RDATE", zone):
            if isinstance(when, tuple):  # a period: start and end or duration
                begin, other = when
                period = other - begin if isinstance(other, datetime.datetime) else other
                instances.setdefault(instant_key(begin), (begin, period))
            else:
                instances.setdefault(instant_key(when), (when, length))
        excluded = {instant_key(when) for when in values(event, "EXDATE", zone) if not is_date(when)}
        excluded_days = {when for when in values(event, "EXDATE", zone) if is_date(when)}
        own = replaced.get(str(event.get("UID"))) if "RECURRENCE-ID" not in event else None
        summary = one_line(event.get("SUMMARY", ""))
        placed_last = None  # an instance on the same days as the one before adds nothing
        for key, (when, span_length) in sorted(instances.items()):
            if key in excluded:
                continue
            text = summary
            written = when if is_date(when) else when.date()
            if written in excluded_days:
                continue
            if own is not None:
                if is_date(start) and written in own["days"]:
                    continue
                if not is_date(start) and (key in own["instants"] or written in own["dates"]):
                    continue
                later = [c for c in own["changes"]
                         if (written > (c["from"] if is_date(c["from"]) else c["from"].date()) if is_date(start)
                             else key > instant_key(c["from"]))]
                if later:
                    change = max(later, key=lambda c: instant_key(c["from"]))
                    if change["cancelled"]:
                        continue
                    delta = wall(when, start) - wall(change["from"], start)
                    when, span_length, text = shifted(change["start"], delta), change["length"], change["text"]
            first, last = span_of(when, span_length)
            if (first, last) == placed_last:
                continue
            placed_last = (first, last)
            if last < first_day or first > last_day:
                continue
            legend = first.isoformat() if first == last else f"{first.isoformat()}..{last.isoformat()}"
            lines.append(f"{legend} {text}".rstrip())
    return sorted(lines)


def main(args):
    with open(args[0], "rb") as f:
        calendars = icalendar.Calendar.from_ical(f.read(), multiple=True)
    if len(args) == 3 and ":" not in args[1]:
        for line in expand(calendars, int(args[1]), int(args[2])):
            print(line)
        return
    for view in args[1:]:
        zone, first_year, last_year = view.split(":")
        os.environ["TZ"] = zone
        time.tzset()
        print("==", zone, first_year, last_year)
        for line in expand(calendars, int(first_year), int(last_year)):
            print(line)


if __name__ == "__main__":
    main(sys.argv[1:])
