#!/usr/bin/python3
"""Writes the big calendar the benchmarks draw: 10,000 events, of which 1,000
are series (weekly, monthly and yearly, each with removed and moved
instances) and 9,000 single events, all-day and timed, in UTC, in named
time zones and floating. The same bytes every run (a fixed seed).

    make_big_ics.py OUTPUT.ics [YEAR]
"""

import datetime
import random
import sys

SERIES = 1000
SINGLE = 9000
ZONES = ["Europe/Lisbon", "America/Sao_Paulo", "Asia/Tokyo", "America/New_York"]


def stamp(year, month, day, hour=None, minute=0):
    date = f"{year:04d}{month:02d}{day:02d}"
    return date if hour is None else f"{date}T{hour:02d}{minute:02d}00"


def first_monday(year):
    return 1 + (7 - datetime.date(year, 1, 1).weekday()) % 7


def main():
    path = sys.argv[1]
    year = int(sys.argv[2]) if len(sys.argv) > 2 else 2026
    rng = random.Random(20260425)
    out = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Anoteca//benchmark calendar//PT"]

    def event(uid, lines):
        out.extend(["BEGIN:VEVENT", f"UID:{uid}@bench.anoteca", "DTSTAMP:20260101T000000Z", *lines, "END:VEVENT"])

    for n in range(SERIES):
        kind = ("WEEKLY", "MONTHLY", "YEARLY")[n % 3]
        zone = ZONES[n % len(ZONES)]
        start_year = year - rng.randint(0, 5)
        month, day, hour = rng.randint(1, 12), rng.randint(1, 28), rng.randint(7, 20)
        rule = {"WEEKLY": "FREQ=WEEKLY;BYDAY=MO,WE", "MONTHLY": "FREQ=MONTHLY;BYMONTHDAY=" + str(day),
                "YEARLY": "FREQ=YEARLY"}[kind]
        lines = [f"DTSTART;TZID={zone}:{stamp(start_year, month, day, hour)}",
                 f"DTEND;TZID={zone}:{stamp(start_year, month, day, hour + 1)}",
                 f"RRULE:{rule}", f"SUMMARY:Série {n} ({kind.lower()})"]
        # Remove one instance in the shown year and move another: the
        # exceptions every real calendar has.
        if kind == "YEARLY":
            removed, moved = (year, month, day), (year + 1, month, day)
        elif kind == "MONTHLY":
            removed, moved = (year, 3, day), (year, 5, day)
        else:
            monday = first_monday(year)
            removed, moved = (year, 1, monday), (year, 1, monday + 2)  # a Monday and its Wednesday
        lines.append(f"EXDATE;TZID={zone}:{stamp(*removed, hour)}")
        event(f"s{n}", lines)
        event(f"s{n}", [f"RECURRENCE-ID;TZID={zone}:{stamp(*moved, hour)}",
                        f"DTSTART;TZID={zone}:{stamp(*moved, hour + 2)}",
                        f"DTEND;TZID={zone}:{stamp(*moved, hour + 3)}",
                        f"SUMMARY:Série {n} (moved)"])

    for n in range(SINGLE):
        month, day = rng.randint(1, 12), rng.randint(1, 28)
        shape = n % 4
        if shape == 0:
            length = rng.randint(1, 10)
            lines = [f"DTSTART;VALUE=DATE:{stamp(year, month, day)}",
                     f"DURATION:P{length}D"]
        elif shape == 1:
            lines = [f"DTSTART:{stamp(year, month, day, rng.randint(0, 23))}Z",
                     f"DTEND:{stamp(year, month, day, 23, 59)}Z"]
        elif shape == 2:
            zone = ZONES[n % len(ZONES)]
            hour = rng.randint(0, 22)
            lines = [f"DTSTART;TZID={zone}:{stamp(year, month, day, hour)}",
                     f"DTEND;TZID={zone}:{stamp(year, month, day, hour + 1)}"]
        else:
            lines = [f"DTSTART:{stamp(year, month, day, 12)}"]
        event(f"e{n}", lines + [f"SUMMARY:Evento {n}"])

    out.append("END:VCALENDAR")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(out) + "\r\n")


if __name__ == "__main__":
    main()
